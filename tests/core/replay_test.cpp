// The replay file: what is written reads back frame for frame, and a damaged,
// hostile or foreign file is refused with its reason, never read past.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/replay.h"
#include "support/temp_folder.h"

namespace {

// Builds sample runs in memory, encodes them and decodes the bytes again, comparing the result
// with the source. The refusal tests alter one good encoding at fixed header offsets and expect a
// given error and no frames. Encoding and decoding must agree on kData, since a fingerprint
// differing by one bit is refused as other data. A separate fixture writes small files to disk and
// checks which of them change the data fingerprint.
constexpr std::uint64_t kData = 0x1234'5678'9abc'def0u;

// Header fields get mostly distinct values, so that swapped fields show up. Frames mix short and
// long key patterns: key 44 is down in frames 40 to 79, 120 to 159 and so on, key 205 in 300 to
// 599, then 1200 to 1499.
Replay SampleRun(int frameCount) {
    Replay r;
    r.dataFingerprint = kData;
    r.date = {2026, 3, 14, 15, 9, 26};
    r.seed = 987654;
    r.storySkip = 1;
    r.startedProcessed = true;
    r.difficulty = 3;
    r.player = 1;
    r.friendChara = 2;
    r.rank = 4;
    r.rankSaved = true;
    r.playTime = 600000;
    for (int i = 0; i < frameCount; ++i) {
        ReplayFrame f;
        f.durationMs = static_cast<std::uint8_t>(i % 3 == 0 ? 17 : 16);
        f.waitsEnded = i == 5 ? 2 : 0;
        if ((i / 40) % 2) f.Hold(44);   // Z in bursts
        if ((i / 300) % 3 == 1) f.Hold(205);  // Right
        // 255 is the highest code a byte can hold, pressed for a single frame.
        if (i == 7) f.Hold(255);
        r.frames.push_back(f);
    }
    return r;
}

// Writes the low byte first: 2000 (0x7D0) becomes D0 07 00 00. There is no bounds check, so the
// string must already hold at + 4 bytes.
void Set32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Offsets in the header: magic, format, fingerprint (8), 15 numbers, frames, raw and packed sizes.
constexpr std::size_t kFormatAt = 4, kFingerprintAt = 8, kDifficultyAt = 16 + 9 * 4, kFramesAt = 16 + 15 * 4;
// With the numbers starting at 16, the frame count sits at 76, the raw size at 80, the packed size
// at 84, and the packed data starts at 88.
constexpr std::size_t kRawAt = kFramesAt + 4, kPackedAt = kFramesAt + 8, kHeaderBytes = kFramesAt + 12;

TEST(ReplayFile, ReadsBackWhatWasWrittenFrameForFrame) {
    const Replay run = SampleRun(36000);  // ten minutes at 60 frames a second
    const std::string bytes = EncodeReplay(run);
    // Allows about 2.8 bytes a frame.
    EXPECT_LT(bytes.size(), 100u * 1024);
    const ReplayRead read = DecodeReplay(bytes, kData);
    ASSERT_EQ(read.error, ReplayError::None);
    const Replay& r = read.replay;
    EXPECT_EQ(r.date.Year, 2026);
    EXPECT_EQ(r.date.Sec, 26);
    EXPECT_EQ(r.seed, 987654);
    EXPECT_EQ(r.storySkip, 1);
    EXPECT_TRUE(r.startedProcessed);
    EXPECT_EQ(r.difficulty, 3);
    EXPECT_EQ(r.player, 1);
    EXPECT_EQ(r.friendChara, 2);
    EXPECT_EQ(r.rank, 4);
    EXPECT_TRUE(r.rankSaved);
    EXPECT_EQ(r.playTime, 600000);
    // Must stop the test on a mismatch, because the loop indexes both lists by the written count.
    ASSERT_EQ(r.frames.size(), run.frames.size());
    for (std::size_t i = 0; i < run.frames.size(); ++i) {
        ASSERT_EQ(r.frames[i].durationMs, run.frames[i].durationMs) << i;
        ASSERT_EQ(r.frames[i].waitsEnded, run.frames[i].waitsEnded) << i;
        ASSERT_EQ(r.frames[i].held, run.frames[i].held) << i;
    }
    // Encoding again also covers the date parts not compared above, month to minute.
    EXPECT_EQ(EncodeReplay(r), bytes);
}

TEST(ReplayFile, AnEmptyRunReadsBack) {
    const ReplayRead read = DecodeReplay(EncodeReplay(SampleRun(0)), kData);
    ASSERT_EQ(read.error, ReplayError::None);
    EXPECT_TRUE(read.replay.frames.empty());
}

struct Damage {
    const char* name;
    std::string (*make)(std::string good);
    ReplayError error;
};

// Frame counts of 2000 and 999 are wrong only against the 1000 frames the test encodes. 0xFFFFFFF0
// plus the 88 header bytes would wrap to 72 in 32 bits, so a careless length sum would look small.
const Damage kDamages[] = {
    {"Empty", [](std::string) { return std::string(); }, ReplayError::NotAReplay},
    {"WrongMagic", [](std::string b) { b[0] = 'W'; return b; }, ReplayError::NotAReplay},
    {"TruncatedHeader", [](std::string b) { return b.substr(0, kFramesAt + 2); }, ReplayError::Damaged},
    {"TruncatedFrames", [](std::string b) { return b.substr(0, b.size() - 3); }, ReplayError::Damaged},
    {"TrailingBytes", [](std::string b) { return b + "x"; }, ReplayError::Damaged},
    {"NewerFormat", [](std::string b) { Set32(b, kFormatAt, 2); return b; }, ReplayError::NewerFormat},
    {"WrongFingerprint", [](std::string b) { b[kFingerprintAt] ^= 1; return b; }, ReplayError::OtherData},
    {"DifficultyOutOfRange", [](std::string b) { Set32(b, kDifficultyAt, 7); return b; }, ReplayError::Damaged},
    {"HugeRawLength", [](std::string b) { Set32(b, kRawAt, 0xFFFFFFF0u); return b; }, ReplayError::Damaged},
    {"HugePackedLength", [](std::string b) { Set32(b, kPackedAt, 0xFFFFFFF0u); return b; }, ReplayError::Damaged},
    {"FrameCountPastTheData", [](std::string b) { Set32(b, kFramesAt, 2000); return b; }, ReplayError::Damaged},
    {"FrameCountBelowTheData", [](std::string b) { Set32(b, kFramesAt, 999); return b; }, ReplayError::Damaged},
    {"CorruptPacking", [](std::string b) { b[kHeaderBytes + 5] ^= 0x55; return b; }, ReplayError::Damaged},
};

class DamagedReplay : public testing::TestWithParam<Damage> {};

TEST_P(DamagedReplay, IsRefusedWithItsReason) {
    const std::string bytes = GetParam().make(EncodeReplay(SampleRun(1000)));
    const ReplayRead read = DecodeReplay(bytes, kData);
    EXPECT_EQ(read.error, GetParam().error);
    // A refusal late in decoding must not hand back the frames read so far.
    EXPECT_TRUE(read.replay.frames.empty());
    EXPECT_STRNE(ReplayErrorText(read.error), "");
}

// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Files, DamagedReplay, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

class DataFingerprintTest : public testing::Test, public TempWorkFolder {
protected:
    void SetUp() override { EnterTempFolder("fingerprint"); }
    void TearDown() override { LeaveTempFolder(); }
    // Folders come first because ofstream does not create them. The temporary stream closes at the
    // end of its statement, so the text is on disk before a fingerprint is taken.
    static void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
};

TEST_F(DataFingerprintTest, ChangesWithAScriptOrAMapButNotWithPictures) {
    EXPECT_EQ(DataFingerprint("data"), 0u);
    Write("data/test.sin", "StartMission\n");
    Write("data/maps/field.txt", "1 1\n");
    const std::uint64_t first = DataFingerprint("data");
    EXPECT_NE(first, 0u);
    Write("data/title/title.png", "picture");
    EXPECT_EQ(DataFingerprint("data"), first);
    // Same length, one digit changed: a fingerprint built from names and sizes alone would miss
    // it.
    Write("data/maps/field.txt", "1 2\n");
    EXPECT_NE(DataFingerprint("data"), first);
}

}  // namespace
