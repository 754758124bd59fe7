// Checks of what the generator wrote into data/: the sounds are clean and
// level, the music files are well formed and loop, the scripts are the
// Shift_JIS form of their sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "sjis.h"
#include "smf_reader.h"

namespace fs = std::filesystem;

namespace {

// Reads the data/ and content/ folders under the source root, so the generator must have run
// before these tests. ReadAll loads a file whole; the sound tests take header fields and samples
// out of its bytes with Le, the music tests pass them to ReadSmf, and the last test decodes them
// with Cp932ToUtf8. The two name lists drive the sound and music loops, so a new file is checked
// there only once it is listed. The tests write nothing and share no changing state.
const fs::path kRoot = VANTREL_SOURCE_ROOT;

// Gives an empty string when the file cannot be opened, so callers check the size or the parse
// result first. Binary mode keeps line ends and sample bytes as they are on disk.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads n bytes, at most 4, as a little-endian number, starting from the highest: the bytes 34 12
// (hex) give 0x1234. The cast to uint8_t keeps a byte above 0x7F from being sign-extended. There
// is no bounds check, so at + n must lie within s.
uint32_t Le(const std::string& s, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
}

// Paths are relative to data/. fire02.mp3 is not listed because it has no WAV header; the first
// test checks it separately.
const char* const kSounds[] = {"arrow00.wav", "tm2_bom001.wav", "bom17_a.wav", "tm2_bom003.wav", "hit_p00_b.wav",
                            "hit81.wav", "sha00.wav", "warp02.wav", "open60.wav", "don00.wav", "power14.wav",
                            "tm2_swing002.wav", "tm2_swing006.wav", "tm2_slash001.wav", "tm2_slash003.wav",
                            "gun03.wav", "tm2_mecha002_dashed.wav", "byoro01_b.wav", "shoot13.wav",
                            "tm2_laser000.wav", "fire00.wav", "guard00.wav", "title/shoot24.wav",
                            "title/puu77_a.wav"};

const char* const kPieces[] = {"title/yu_theme7.mid", "music/story.mid",  "music/field.mid",
                               "music/battle.mid",    "music/boss.mid",   "music/ending.mid",
                               "music/ruins.mid",     "music/castle.mid", "music/dragon.mid",
                               "music/sorcerer.mid", "music/castle_battle.mid"};

// The fixed offsets hold only for the plain 44-byte header, a 16-byte fmt chunk followed directly
// by data; the ASSERTs on the tags check this layout before samples are read.
TEST(GeneratedData, SoundsAreCleanMonoPcmAtAboutMinus16Dbfs) {
    for (const char* name : kSounds) {
        SCOPED_TRACE(name);
        const std::string wav = ReadAll(kRoot / "data" / name);
        ASSERT_GT(wav.size(), 44u);
        ASSERT_EQ(wav.substr(0, 4), "RIFF");
        ASSERT_EQ(wav.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(Le(wav, 20, 2), 1u);   // PCM
        EXPECT_EQ(Le(wav, 22, 2), 1u);   // mono
        EXPECT_EQ(Le(wav, 34, 2), 16u);  // bits
        const uint32_t rate = Le(wav, 24, 4);
        ASSERT_EQ(wav.substr(36, 4), "data");
        const size_t count = Le(wav, 40, 4) / 2;
        // Rules out trailing chunks and an odd data length. Together with the size check above it
        // also means count is at least 1, which the mean and the last-sample offset below rely on.
        ASSERT_EQ(wav.size(), 44 + count * 2);
        double peak = 0, sum = 0;
        for (size_t i = 0; i < count; ++i) {
            // The cast to int16_t brings the sign back: 0xFFFF becomes -1, not 65535.
            const double s = static_cast<int16_t>(Le(wav, 44 + 2 * i, 2)) / 32768.0;
            peak = std::max(peak, std::fabs(s));
            sum += s;
        }
        const double seconds = static_cast<double>(count) / rate;
        EXPECT_GT(seconds, 0.05);
        EXPECT_LT(seconds, 1.5);  // effects stay short
        // -16.5 dBFS is a peak of about 0.15, or some 4900 of 32768. A silent file fails too,
        // since log10(0) is minus infinity.
        EXPECT_NEAR(20 * std::log10(peak), -16.5, 0.5);
        EXPECT_LT(std::fabs(sum / count), 0.001);  // no DC offset
        EXPECT_EQ(Le(wav, 44, 2), 0u);             // starts and ends at zero: no click
        EXPECT_EQ(Le(wav, 44 + 2 * (count - 1), 2), 0u);
    }
    const std::string mp3 = ReadAll(kRoot / "data" / "fire02.mp3");
    ASSERT_GT(mp3.size(), 2000u);
    const bool id3 = mp3.compare(0, 3, "ID3") == 0;
    // Without an ID3 tag the file must open with an MPEG frame sync, eleven set bits: 0xFF and the
    // top three bits of the next byte.
    const bool frame = static_cast<uint8_t>(mp3[0]) == 0xFF && (static_cast<uint8_t>(mp3[1]) & 0xE0) == 0xE0;
    EXPECT_TRUE(id3 || frame);
}

// The mix has no limiter and both volumes default to full: whatever four
// effects overlap, at any offsets, stay under 0.6 of full scale, and the
// music's channel volumes keep it near 0.4 ((79/127)^2), so nothing clips.
TEST(GeneratedData, FourOverlappingEffectsAndTheMusicLeaveHeadroom) {
    std::vector<double> peaks;
    for (const char* name : kSounds) {
        const std::string wav = ReadAll(kRoot / "data" / name);
        ASSERT_GT(wav.size(), 44u) << name;
        double peak = 0;
        for (size_t at = 44; at + 1 < wav.size(); at += 2)
            peak = std::max(peak, std::fabs(static_cast<int16_t>(Le(wav, at, 2)) / 32768.0));
        peaks.push_back(peak);
    }
    // Sorting through reverse iterators puts the loudest first. Adding peaks covers the worst
    // alignment in time. Four at -16.5 dBFS make 4 * 0.1496 = 0.598 and pass; four at -16 would
    // make 0.634 and fail, although each one passes the level test.
    std::sort(peaks.rbegin(), peaks.rend());
    EXPECT_LT(peaks[0] + peaks[1] + peaks[2] + peaks[3], 0.6);

    for (const char* name : kPieces) {
        SmfFile smf;
        std::string error;
        ASSERT_TRUE(ReadSmf(ReadAll(kRoot / "data" / name), smf, error)) << name << ": " << error;
        for (const SmfTrack& t : smf.tracks)
            for (int volume : t.volumes) EXPECT_LE(volume, 79) << name << " " << t.name;
    }
}

TEST(GeneratedData, MusicIsFormatOneWithDrumsAndLoopsOnABarLine) {
    for (const char* name : kPieces) {
        SCOPED_TRACE(name);
        SmfFile smf;
        std::string error;
        ASSERT_TRUE(ReadSmf(ReadAll(kRoot / "data" / name), smf, error)) << error;
        EXPECT_EQ(smf.format, 1);
        ASSERT_GT(smf.tempo, 0);
        ASSERT_GE(smf.tracks.size(), 5u);  // conductor, melody, harmony, bass, drums
        const int end = smf.tracks[0].endTick;
        // division is ticks per quarter note, so division * 4 is a whole note. With 480 ticks, 3/4
        // and 6/8 both give a bar of 1440.
        const int bar = smf.division * 4 * smf.beatsPerBar / smf.beatUnit;
        EXPECT_EQ(end % bar, 0);
        // tempo is microseconds per quarter note, and one value is applied to the whole piece:
        // 38400 ticks at 480 are 80 quarters, which at 500000 take 40 seconds.
        const double seconds = end / static_cast<double>(smf.division) * smf.tempo / 1e6;
        EXPECT_GE(seconds, 30.0);
        EXPECT_LE(seconds, 90.0);
        std::set<int> channels;
        std::set<int> pitches;
        for (const SmfTrack& t : smf.tracks) {
            // A track of another length would put the parts out of step at the loop.
            EXPECT_EQ(t.endTick, end) << t.name;
            EXPECT_EQ(t.hangingNotes + t.unmatchedOffs, 0) << t.name;
            for (const SmfNote& n : t.notes) {
                EXPECT_LE(n.off, end);
                channels.insert(n.channel);
                // Channel 10 is the drum channel, where the note number picks an instrument, not a
                // pitch.
                if (n.channel != 10) pitches.insert(n.note);
            }
        }
        EXPECT_TRUE(channels.count(10));
        EXPECT_GE(channels.size(), 4u);
        EXPECT_GE(pitches.size(), 15u);  // a tune, not a drone
    }
}

TEST(GeneratedData, ScriptsAndMapsDecodeBackToTheirSources) {
    const std::pair<const char*, const char*> files[] = {
        {"test.sin", "test.sin"},
        {"scripts/chapter1.sin", "scripts/chapter1.sin"},
        {"maps/field01.txt", "maps/field01.txt"},
        {"maps/field01_deco.txt", "maps/field01_deco.txt"},
    };
    for (const auto& [data, source] : files) {
        SCOPED_TRACE(data);
        const std::string bytes = ReadAll(kRoot / "data" / data);
        ASSERT_FALSE(bytes.empty());
        std::string utf8;
        size_t bad = 0;
        ASSERT_TRUE(Cp932ToUtf8(bytes, utf8, bad)) << "at byte " << bad;
        // Compares every byte, so a changed line end or a source edited without running the
        // generator again fails here.
        EXPECT_EQ(utf8, ReadAll(kRoot / "content" / source));
    }
}

}  // namespace
