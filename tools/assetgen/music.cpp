// The music: each piece is composed as a note text in content/music/ and
// written here as a Standard MIDI File.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assetgen.h"
#include "music_notation.h"

// Turns each note text in the table into a MIDI file, one after the other. The first failure ends
// the run with false, and the pieces written before it stay on disk.
bool GenerateMusic(const GenPaths& paths) {
    namespace fs = std::filesystem;
    struct Piece {
        const char* source;  // under content/music/
        const char* out;     // under the output folder
    };
    const Piece pieces[] = {
        {"title.txt", "title/yu_theme7.mid"}, {"story.txt", "music/story.mid"}, {"field.txt", "music/field.mid"},
        {"battle.txt", "music/battle.mid"},   {"boss.txt", "music/boss.mid"},   {"ending.txt", "music/ending.mid"},
        {"ruins.txt", "music/ruins.mid"},     {"castle.txt", "music/castle.mid"}, {"dragon.txt", "music/dragon.mid"},
        {"sorcerer.txt", "music/sorcerer.mid"}, {"castle_battle.txt", "music/castle_battle.mid"},
    };
    // Opening an output file does not create its folder, so a new folder in the table needs its
    // own line here. Folders that already exist are no error.
    fs::create_directories(fs::path(paths.out) / "music");
    fs::create_directories(fs::path(paths.out) / "title");
    for (const Piece& piece : pieces) {
        const fs::path source = fs::path(paths.content) / "music" / piece.source;
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot read\n", source.string().c_str());
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        // A new Song for each piece, so no tracks carry over from the last one.
        Song song;
        if (!ParseSong(text.str(), source.string(), song)) return false;
        // The title comes from the source name, not the output: title.txt gives "title", though
        // its file is yu_theme7.mid.
        const std::string bytes = WriteSmf(song, fs::path(piece.source).stem().string());
        const fs::path out = fs::path(paths.out) / piece.out;
        std::ofstream file(out, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A file that could not be opened is caught here too, since writing to a failed stream
        // does nothing and leaves it failed.
        if (!file) {
            std::fprintf(stderr, "%s: cannot write\n", out.string().c_str());
            return false;
        }
    }
    return true;
}
