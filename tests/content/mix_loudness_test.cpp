// The music as the player hears it: each piece rendered by the mixer's own MIDI
// synthesiser with the game's sound font, output device and default volumes,
// its samples taken from the mixed output (the disk audio driver writes to
// /dev/null as fast as it can, so nothing waits on the wall clock), then the
// loudest sound effects laid over its loudest moment.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "smf_reader.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = VANTREL_SOURCE_ROOT;
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";  // as the game's mixer
constexpr int kRate = 44100;

// Effects that play over the music together at most (the effect test bounds
// the same four loudest ones).
constexpr int kOverlappingEffects = 4;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

double Dbfs(double peak) { return 20 * std::log10(std::max(peak, 1e-9)); }

// What the mixer hands the device, from the post-mix hook: 16-bit stereo frames.
struct Capture {
    std::vector<int16_t> samples;
    size_t wanted = 0;
    SDL_sem* done = nullptr;
};

void Collect(void* user, Uint8* stream, int bytes) {
    auto* c = static_cast<Capture*>(user);
    if (c->samples.size() >= c->wanted) return;
    const auto* s = reinterpret_cast<const int16_t*>(stream);
    c->samples.insert(c->samples.end(), s, s + bytes / 2);
    if (c->samples.size() >= c->wanted) SDL_SemPost(c->done);
}

class MixLoudness : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kSoundFont)) GTEST_SKIP() << "no sound font at " << kSoundFont << " (scripts/setup.sh installs it)";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_SetSoundFonts(kSoundFont);
        Mix_Init(MIX_INIT_MID);
        // The game's device: 44.1 kHz, 16-bit, stereo, 1024-frame buffers.
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        open_ = true;
        bool midi = false;
        for (int i = 0; i < Mix_GetNumMusicDecoders(); ++i) midi = midi || std::string(Mix_GetMusicDecoder(i)) == "MIDI";
        if (!midi) GTEST_SKIP() << "this SDL_mixer has no MIDI decoder";
        // Both volumes default to full (255 of 255 in the settings).
        Mix_VolumeMusic(MIX_MAX_VOLUME);
    }
    void TearDown() override {
        if (open_) Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // The piece's loop once through, as mixed output.
    std::vector<int16_t> Render(const fs::path& file) {
        SmfFile smf;
        std::string error;
        EXPECT_TRUE(ReadSmf(ReadAll(file), smf, error)) << error;
        const double seconds = smf.tracks.at(0).endTick / static_cast<double>(smf.division) * smf.tempo / 1e6;
        Capture c;
        c.wanted = static_cast<size_t>(seconds * kRate) * 2;
        c.done = SDL_CreateSemaphore(0);
        Mix_Music* music = Mix_LoadMUS(file.string().c_str());
        EXPECT_NE(music, nullptr) << file << ": " << Mix_GetError();
        if (music) {
            SDL_LockAudio();
            Mix_SetPostMix(Collect, &c);
            Mix_PlayMusic(music, 0);
            SDL_UnlockAudio();
            SDL_SemWait(c.done);
            SDL_LockAudio();
            Mix_SetPostMix(nullptr, nullptr);
            SDL_UnlockAudio();
            Mix_HaltMusic();
            Mix_FreeMusic(music);
        }
        SDL_DestroySemaphore(c.done);
        c.samples.resize(std::min(c.samples.size(), c.wanted));
        return c.samples;
    }

    bool open_ = false;
};

// Peak of the loudest effects, as the mixer's channels play them at full volume.
std::vector<double> EffectPeaks() {
    std::vector<double> peaks;
    for (const auto& entry : fs::directory_iterator(kRoot / "data")) {
        if (entry.path().extension() != ".wav") continue;
        Mix_Chunk* chunk = Mix_LoadWAV(entry.path().string().c_str());
        if (!chunk) continue;
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        int peak = 0;
        for (Uint32 i = 0; i < chunk->alen / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        peaks.push_back(peak / 32768.0);
        Mix_FreeChunk(chunk);
    }
    std::sort(peaks.rbegin(), peaks.rend());
    return peaks;
}

// No piece clips, even with the four loudest effects peaking on the music's
// loudest sample (the worst any moment of play can reach), and each piece is
// loud enough to be heard under them. Prints the figures per piece. Mended
// fault: the battle theme peaked at -1.1 dBFS and the title at -7.3, so the
// effects over them clipped; their channel volumes are now set from these
// figures (every piece at -10 dBFS or below).
TEST_F(MixLoudness, EveryPieceLeavesHeadroomForOverlappingEffects) {
    const std::vector<double> effects = EffectPeaks();
    ASSERT_GE(effects.size(), static_cast<size_t>(kOverlappingEffects));
    double effectSum = 0;
    for (int i = 0; i < kOverlappingEffects; ++i) effectSum += effects[i];
    for (const char* name : {"title/yu_theme7.mid", "music/story.mid", "music/field.mid", "music/battle.mid",
                             "music/boss.mid", "music/ending.mid", "music/ruins.mid", "music/castle.mid",
                             "music/dragon.mid", "music/sorcerer.mid", "music/castle_battle.mid"}) {
        const std::vector<int16_t> out = Render(kRoot / "data" / name);
        ASSERT_GT(out.size(), static_cast<size_t>(kRate)) << name;
        int peak = 0, clipped = 0;
        double squares = 0;
        for (int16_t s : out) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            clipped += s >= 32767 || s <= -32767;
            squares += static_cast<double>(s) * s;
        }
        const double music = peak / 32768.0, rms = std::sqrt(squares / out.size()) / 32768.0;
        std::printf("%-22s music peak %6.1f dBFS  rms %6.1f dBFS  with %d effects %6.1f dBFS\n", name, Dbfs(music),
                    Dbfs(rms), kOverlappingEffects, Dbfs(music + effectSum));
        EXPECT_EQ(clipped, 0) << name;
        EXPECT_LT(music + effectSum, 0.97) << name << " clips under the effects";
        EXPECT_GT(Dbfs(rms), -36.0) << name << " is too quiet";  // the calm story theme sits near -32
    }
}

}  // namespace
