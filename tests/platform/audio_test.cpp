// Sounds and music on the silent headless platform: they report playing for
// their files' true lengths on the virtual clock.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"

namespace {

using AudioTest = fixtures::Headless;

TEST_F(AudioTest, SoundPlaysForItsLengthAndLoopsUntilStopped) {
    std::string file = dir.Write("se/hit.wav", fixtures::Wav(22050, 250));
    int sound = LoadSoundMem((dir.Path() + "\\se\\hit.wav").c_str(), 2);
    ASSERT_NE(sound, -1);
    EXPECT_EQ(CheckSoundMem(sound), 0);
    ASSERT_EQ(PlaySoundMem(sound, kPlayBack), 0);
    SleepMs(249);
    EXPECT_EQ(CheckSoundMem(sound), 1);
    SleepMs(1);
    EXPECT_EQ(CheckSoundMem(sound), 0);

    PlaySoundMem(sound, kPlayLoop);
    SleepMs(10000);
    EXPECT_EQ(CheckSoundMem(sound), 1);
    EXPECT_EQ(StopSoundMem(sound), 0);
    EXPECT_EQ(CheckSoundMem(sound), 0);

    // A play that waits for its end moves the clock by the sound's length.
    int before = GetNowCount();
    PlaySoundMem(sound, kPlayNormal);
    EXPECT_EQ(GetNowCount() - before, 250);

    EXPECT_EQ(ChangeVolumeSoundMem(128, sound), 0);
    EXPECT_EQ(SetPanSoundMem(-10000, sound), 0);
    EXPECT_EQ(DeleteSoundMem(sound), 0);
    EXPECT_EQ(CheckSoundMem(sound), -1);
    EXPECT_EQ(PlaySoundMem(sound, kPlayBack), -1);
    EXPECT_EQ(LoadSoundMem((dir.Path() + "/none.wav").c_str()), -1);
    EXPECT_EQ(LoadSoundMem(dir.Write("junk.wav", std::string("not a sound")).c_str()), -1);
    // Cut off inside the fmt chunk, before its byte rate is complete: refused without reading past the end.
    fixtures::Bytes cut = fixtures::Wav(8000, 100);
    cut.resize(30);
    EXPECT_EQ(LoadSoundMem(dir.Write("cut.wav", cut).c_str()), -1);
}

TEST_F(AudioTest, MidiLengthFollowsTheTempoMap) {
    // 960 ticks at 120 bpm (1000 ms), then a change to 60 bpm and 480 ticks more (1000 ms).
    auto midi = fixtures::Midi({
        {0, fixtures::Tempo(500000)},
        {0, {0x90, 60, 100}},
        {960, fixtures::Tempo(1000000)},
        {240, {0x80, 60, 0}},
        {240, {0xFF, 0x2F, 0x00}},
    });
    std::string file = dir.Write("calm.mid", midi);
    ASSERT_EQ(PlayMusic(file.c_str(), kPlayBack), 0);
    SleepMs(1999);
    EXPECT_EQ(CheckMusic(), 1);
    SleepMs(1);
    EXPECT_EQ(CheckMusic(), 0);

    ASSERT_EQ(PlayMusic(file.c_str(), kPlayLoop), 0);
    SleepMs(5000);
    EXPECT_EQ(CheckMusic(), 1);
    StopMusic();
    EXPECT_EQ(CheckMusic(), 0);
    EXPECT_EQ(PlayMusic((dir.Path() + "/none.mid").c_str(), kPlayLoop), -1);
    EXPECT_EQ(CheckMusic(), 0);
}

TEST_F(AudioTest, WavMusicAndOverlappingBuffers) {
    std::string file = dir.Write("jingle.wav", fixtures::Wav(8000, 500));
    ASSERT_EQ(PlayMusic(file.c_str(), kPlayNormal), 0);
    SleepMs(499);
    EXPECT_EQ(CheckMusic(), 1);
    SleepMs(1);
    EXPECT_EQ(CheckMusic(), 0);

    // With one buffer a new play replaces the running one, and ends with it.
    int sound = LoadSoundMem(file.c_str(), 1);
    PlaySoundMem(sound, kPlayLoop);
    PlaySoundMem(sound, kPlayBack);
    SleepMs(500);
    EXPECT_EQ(CheckSoundMem(sound), 0);
}

TEST_F(AudioTest, Mp3LengthIsTheSumOfItsFrames) {
    // An ID3 tag, then 100 MPEG-1 layer III frames of 128 kbit/s at 44.1 kHz:
    // 417 bytes and 1152 samples each, 2612 ms in all.
    fixtures::Bytes mp3 = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0};
    for (int i = 0; i < 100; ++i) {
        fixtures::Bytes frame(417, 0);
        frame[0] = 0xFF;
        frame[1] = 0xFB;
        frame[2] = 0x90;
        mp3.insert(mp3.end(), frame.begin(), frame.end());
    }
    int sound = LoadSoundMem(dir.Write("shot.mp3", mp3).c_str());
    ASSERT_NE(sound, -1);
    PlaySoundMem(sound, kPlayBack);
    SleepMs(2611);
    EXPECT_EQ(CheckSoundMem(sound), 1);
    SleepMs(1);
    EXPECT_EQ(CheckSoundMem(sound), 0);
}

// A WAV of the given byte rate whose data chunk holds `dataBytes` bytes.
fixtures::Bytes WavOfRate(std::uint32_t byteRate, std::uint32_t dataBytes) {
    fixtures::Bytes out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    fixtures::Put32LE(out, 16);
    out.insert(out.end(), {1, 0, 1, 0});
    fixtures::Put32LE(out, byteRate);
    fixtures::Put32LE(out, byteRate);
    out.insert(out.end(), {1, 0, 8, 0, 'd', 'a', 't', 'a'});
    fixtures::Put32LE(out, dataBytes);
    out.resize(out.size() + dataBytes, 0);
    return out;
}

// A Vorbis stream whose last page stands at `granule` samples of `rate` Hz.
fixtures::Bytes OggAt(std::uint32_t rate, std::uint64_t granule) {
    fixtures::Bytes out(27, 0);  // no segments: the packet follows the header
    out[0] = 'O', out[1] = 'g', out[2] = 'g', out[3] = 'S', out[5] = 2;
    out.insert(out.end(), {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 1});
    fixtures::Put32LE(out, rate);
    out.insert(out.end(), {'O', 'g', 'g', 'S', 0, 4});
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(granule >> (8 * i)));
    out.resize(out.size() + 13, 0);
    return out;
}

// Files whose length is unknown, so nothing plays: each once hung the reader
// or wrapped to a negative or overflowing length.
TEST_F(AudioTest, LengthsPastTheClockAreUnknownAndNeverHang) {
    const std::pair<const char*, fixtures::Bytes> cases[] = {
        // Regression: a chunk size of 0xFFFFFFF8 stepped the chunk walk by 0 and looped forever.
        {"junk_chunk_f8.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'j', 'u', 'n', 'k', 0xF8, 0xFF, 0xFF, 0xFF}},
        {"junk_chunk_f7.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'j', 'u', 'n', 'k', 0xF7, 0xFF, 0xFF, 0xFF}},
        // Regression: 2,200,000 bytes at 1 byte/s wrapped to a negative length.
        {"slow.wav", WavOfRate(1, 2200000)},
        // Regression: a granule of 2^31 at 1000 Hz came out as -2147483648.
        {"long.ogg", OggAt(1000, std::uint64_t{1} << 31)},
        {"huge_granule.ogg", OggAt(1, ~std::uint64_t{0} - 1)},
        // Regression: 0x0FFFFFFF quarters of 16.7 s overflowed the float-to-int conversion.
        {"slow_tempo.mid", fixtures::Midi({{0, fixtures::Tempo(0xFFFFFF)}, {0x0FFFFFFF, {0xFF, 0x2F, 0x00}}})},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        std::string file = dir.Write(name, bytes);
        EXPECT_EQ(LoadSoundMem(file.c_str()), -1);
        EXPECT_EQ(PlayMusic(file.c_str(), kPlayNormal), -1);
        EXPECT_EQ(CheckMusic(), 0);
    }
    // Regression: SMPTE time (25 frames of 1 tick) wrapped like the WAV above.
    fixtures::Bytes smpte = fixtures::Midi({{0x0FFFFFFF, {0xFF, 0x2F, 0x00}}});
    smpte[12] = 0xE7;
    smpte[13] = 1;
    EXPECT_EQ(PlayMusic(dir.Write("smpte.mid", smpte).c_str(), kPlayBack), -1);
}

// A data chunk that claims more than the file holds plays only what it holds:
// a play that waits for its end would otherwise wait out the claimed length.
TEST_F(AudioTest, WavPlaysOnlyTheDataItHolds) {
    fixtures::Bytes cut = WavOfRate(16000, 8000);  // claims 500 ms
    cut.resize(44 + 4000);
    // Regression: a header alone claiming 0xFFFFFFF0 bytes, 74 hours at this rate.
    fixtures::Bytes header = WavOfRate(16000, 0);  // 44 bytes
    header[40] = 0xF0, header[41] = header[42] = header[43] = 0xFF;
    const struct {
        const char* name;
        fixtures::Bytes bytes;
        int ms;
    } cases[] = {{"cut.wav", cut, 250}, {"header_only.wav", header, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = dir.Write(c.name, c.bytes);
        int sound = LoadSoundMem(file.c_str());
        ASSERT_NE(sound, -1);
        int before = GetNowCount();
        PlaySoundMem(sound, kPlayNormal);
        EXPECT_EQ(GetNowCount() - before, c.ms);
        ASSERT_EQ(PlayMusic(file.c_str(), kPlayBack), 0);
        SleepMs(c.ms);
        EXPECT_EQ(CheckMusic(), 0);
    }
}

// Regression: start + length overflowed for a length just under INT_MAX, so a
// sound started after 0.65 s on the clock read as already over.
TEST_F(AudioTest, LengthJustUnderTheClockLimitKeepsPlaying) {
    std::string file = dir.Write("almost_forever.wav", WavOfRate(1, 2147483));  // 2,147,483,000 ms
    SleepMs(1000);
    int sound = LoadSoundMem(file.c_str());
    ASSERT_NE(sound, -1);
    PlaySoundMem(sound, kPlayBack);
    ASSERT_EQ(PlayMusic(file.c_str(), kPlayBack), 0);
    SleepMs(1000000);
    EXPECT_EQ(CheckSoundMem(sound), 1);
    EXPECT_EQ(CheckMusic(), 1);
}

}  // namespace
