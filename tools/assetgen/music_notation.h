// The note text the music is composed in, and its conversion to a Standard
// MIDI File (format 1, 480 ticks per quarter note).
//
// A piece is a text file:
//   # a comment runs to the end of its line
//   tempo 132                      quarter notes per minute
//   time 4 4                       bar of 4 quarter notes (default 4 4)
//   track Trumpet channel 1 program 56 volume 100 pan 64 gate 90
//     | d5/4. a4/8 d5/4 f#5 | ...
// Every "track" line starts a track; the lines below it are its notes:
//   c4 .. b9      a note: letter, optional # or b, optional octave (c4 = middle C);
//                 the octave and the length carry over to the next note
//   /4  /8.  /8t  /2+8   length: 1 2 4 8 16 32, a dot adds half, t is a triplet,
//                 + adds lengths together
//   r/4           a rest
//   [c4 e4 g4]/2  a chord: its notes start together
//   k s h o c rd th tm tl cp st sh tb cb   drums (channel 10 only): kick, snare,
//                 closed and open hat, crash, ride, high/mid/low tom, clap,
//                 side stick, shaker, tambourine, cowbell;  n36  any note number
//   v96           velocity of the following notes
//   ( ... )*3     repeat; may span lines and nest
//   |             bar line: checked to fall on a bar boundary
// All tracks must end at the same bar line, so the piece loops cleanly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kTicksPerQuarter = 480;

struct NoteEvent {
    int tick;
    int length;  // ticks the note sounds
    int note;
    int velocity;
};

struct MusicTrack {
    std::string name;
    int channel = 1;  // 1-16; 10 is the drum kit
    int program = 0;  // General MIDI, 0-127
    int volume = 100;
    int pan = 64;
    int gate = 92;  // percent of each length that the note is held
    std::vector<NoteEvent> notes;
    int endTick = 0;
};

struct Song {
    int tempo = 120;
    int beatsPerBar = 4, beatUnit = 4;
    std::vector<MusicTrack> tracks;
    int lengthTicks = 0;
};

// Parses the note text; on an error prints "file:line: problem" and returns false.
bool ParseSong(const std::string& text, const std::string& fileName, Song& song);

// The bytes of the Standard MIDI File.
std::string WriteSmf(const Song& song, const std::string& title);
