// A small Standard MIDI File reader for checking the generated music.
#pragma once

#include <string>
#include <vector>

struct SmfNote {
    int channel;  // 1-16
    int note;
    int on, off;  // ticks
};

struct SmfTrack {
    std::string name;
    std::vector<SmfNote> notes;
    int endTick = 0;
    int unmatchedOffs = 0;  // note-offs with no sounding note
    int hangingNotes = 0;   // notes still sounding at the end of the track
    std::vector<int> programs;
    std::vector<int> volumes;  // channel volume (controller 7) values
};

struct SmfFile {
    int format = -1, division = 0;
    int tempo = 0;  // microseconds per quarter note (0: none)
    int beatsPerBar = 4, beatUnit = 4;
    std::vector<SmfTrack> tracks;
};

// False (with the reason) when the bytes are not a well-formed file.
bool ReadSmf(const std::string& bytes, SmfFile& out, std::string& error);
