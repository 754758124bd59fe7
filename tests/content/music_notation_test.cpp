/*
 * Checks the path from notation text to a Song and on to a MIDI file. The first test compares
 * parsed notes with ticks worked out by hand, the second feeds in texts that must be refused, and
 * the third writes a Song with WriteSmf and reads it back with ReadSmf. That last one passes only
 * while writer and reader agree on tempo, channels and track ends.
 */
#include <gtest/gtest.h>

#include "music_notation.h"
#include "smf_reader.h"

namespace {

TEST(MusicNotation, RepeatsChordsAndLengthsLandOnTheRightTicks) {
    const char* text =
        "tempo 120\n"
        "track Lead channel 1 program 73 gate 50\n"
        "| (c5/8 e)*2 g5/4. r/8 | [c4 e4 g4]/2+8 r/8 a4/8t b c5 |\n"
        "track Drums channel 10\n"
        "| (k/4 [s h]/4)*2 | ([k h]/8 h)*4 |\n";
    Song song;
    ASSERT_TRUE(ParseSong(text, "t.txt", song));
    ASSERT_EQ(song.tracks.size(), 2u);
    EXPECT_EQ(song.lengthTicks, 2 * 4 * kTicksPerQuarter);
    // The dotted quarter g5/4. spans 720 ticks, so gate 50 leaves 360. The chord's /2+8 adds 960
    // and 240 to 1200, held for 600, and /8t is a triplet eighth of 160, held for 80. A note
    // without octave or length takes them from the note before, so e after c5/8 is note 76.
    struct Expect {
        int tick, note, length;
    };
    // 480 per quarter; the lead holds half of each length (gate 50).
    const Expect lead[] = {{0, 72, 120},    {240, 76, 120},  {480, 72, 120},  {720, 76, 120},  {960, 79, 360},
                           {1920, 60, 600}, {1920, 64, 600}, {1920, 67, 600}, {3360, 69, 80},  {3520, 71, 80},
                           {3680, 72, 80}};
    const std::vector<NoteEvent>& notes = song.tracks[0].notes;
    // Must stop the test on a mismatch, because the loop indexes lead by the size of notes.
    ASSERT_EQ(notes.size(), std::size(lead));
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].tick, lead[i].tick) << i;
        EXPECT_EQ(notes[i].note, lead[i].note) << i;
        EXPECT_EQ(notes[i].length, lead[i].length) << i;
    }
    EXPECT_EQ(song.tracks[1].notes[1].note, 38);  // snare
    EXPECT_EQ(song.tracks[1].notes.back().tick, 1920 + 7 * 240);
}

TEST(MusicNotation, RejectsTextThatWouldNotLoopCleanly) {
    const char* bad[] = {
        "tempo 100\ntrack A channel 1\n| c4/4 d e |\n",                              // bar line mid-bar
        "tempo 100\ntrack A channel 1\n| c4/1 |\ntrack B channel 2\n| c4/1 | d/1 |\n",  // tracks differ
        "tempo 100\ntrack A channel 1\n| c4/4 d e f ) |\n",                          // ) without (
        "tempo 100\ntrack A channel 1\n| (c4/4 d e f |\n",                           // unclosed (
        "tempo 100\ntrack A channel 1\n| c4/3 d e f |\n",                            // no such length
        "tempo 100\ntrack A channel 1\n| x4/1 |\n",                                  // not a note
        "tempo 100\ntrack A channel 1\n| c4/2 |\n",                                  // ends mid-bar
    };
    for (const char* text : bad) {
        Song song;
        EXPECT_FALSE(ParseSong(text, "bad.txt", song)) << text;
    }
}

TEST(MusicNotation, SmfRoundTripKeepsNotesTempoAndLoopLength) {
    Song song;
    ASSERT_TRUE(ParseSong("tempo 150\ntime 3 4\ntrack A channel 2 program 40\n| c4/4 [e4 g4]/2 | r/2. |\n", "t.txt", song));
    SmfFile smf;
    std::string error;
    ASSERT_TRUE(ReadSmf(WriteSmf(song, "t"), smf, error)) << error;
    EXPECT_EQ(smf.format, 1);
    // 60,000,000 microseconds per minute / 150 beats = 400000 per quarter.
    EXPECT_EQ(smf.tempo, 400000);
    EXPECT_EQ(smf.beatsPerBar, 3);
    ASSERT_EQ(smf.tracks.size(), 2u);
    const SmfTrack& a = smf.tracks[1];
    EXPECT_EQ(a.programs, std::vector<int>{40});
    ASSERT_EQ(a.notes.size(), 3u);
    EXPECT_EQ(a.notes[0].channel, 2);
    // The last bar is only a rest and the chord ends by tick 1440, so 2880 has to come from the
    // loop length, not from the last note.
    EXPECT_EQ(a.endTick, 2 * 3 * kTicksPerQuarter);
    EXPECT_EQ(smf.tracks[0].endTick, a.endTick);
    EXPECT_EQ(a.hangingNotes + a.unmatchedOffs, 0);
}

}  // namespace
