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

}  // namespace
