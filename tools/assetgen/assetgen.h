// The asset generator: writes the whole of data/ from the sources in content/.
#pragma once

#include <string>

struct GenPaths {
    std::string content;  // content/ of the source tree
    std::string out;      // data/ to write
};

// Each step returns false after printing what went wrong to standard error.
bool GenerateImages(const GenPaths& paths);   // every picture
bool GenerateSounds(const GenPaths& paths);   // every sound effect
bool GenerateMusic(const GenPaths& paths);    // every piece of music
bool GenerateScripts(const GenPaths& paths);  // scripts (UTF-8 to Shift_JIS) and maps
// Checks scripts and maps: message texts fit the box, words fit their buffers,
// every named file exists. Prints each violation as "file:line: problem".
bool CheckData(const GenPaths& paths);
// One PNG showing every picture at 2x on a checkerboard with its name.
bool WriteContactSheet(const GenPaths& paths, const std::string& file);
// The desktop icon in the hicolor sizes, OUT_DIR/NxN/apps/vantrel.png, from the generated data.
bool WriteIcons(const std::string& dataDir, const std::string& outDir);
