// The check of the generated scripts and maps: every message fits the message
// box and every caption its line, every word fits the buffer the game reads it into, every command and
// sub-word is one the game knows, every file named can be found the way
// the game looks for it, and every item, enemy and ally is placed out of high
// blocks and where a hero can reach it.
#pragma once

#include <string>
#include <vector>

struct DataCheckSetup {
    std::string workDir;                     // the game's working directory (holds data/)
    std::string mainScript = "data\\test.sin";
    std::string fontPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
    int fontSize = 20;      // the message font
    int maxLineWidth = 540; // px of one message line
    int maxLines = 4;
    int captionFontSize = 18;      // the caption's line over the stage
    int maxCaptionWidth = 480;     // px of that one line
};

// Every violation found, each as "file:line: problem"; empty when all is well.
std::vector<std::string> CheckGameData(const DataCheckSetup& setup);

// The English story, when data/en/test.sin is there (nothing to check when it
// is not): the same check from it, and every script under data/en/ the same
// as its Japanese original in data/ but for texts and speakers' names, which
// must be ASCII; Goto and GoSub name the English scripts.
std::vector<std::string> CheckEnglishData(const DataCheckSetup& setup);
// Only the comparison with the Japanese originals.
std::vector<std::string> CheckEnglishMirror(const std::string& workDir);
