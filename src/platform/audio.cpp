// Sound effects and music. With an audio device they play through SDL_mixer;
// without one (headless, or a machine with no sound) they are simulated on
// the clock for their files' true lengths, so that waits on them still end.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/internal.h"

namespace platform::detail {
namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr int kMixChannels = 64;

// One decoded file; loads of the same file share it.
struct Clip {
    Mix_Chunk* chunk = nullptr;  // null when silent
    int lengthMs = 0;
    ~Clip() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

struct Play {
    int start;    // ms on the clock
    bool loop;
    int channel;  // mixer channel, -1 when silent
};

struct Sound {
    std::shared_ptr<Clip> clip;
    int buffers = 3;  // plays of this sound that may overlap
    int volume = 255;
    int pan = 0;
    std::vector<Play> plays;  // oldest first
};

struct Music {
    Mix_Music* music = nullptr;  // null when simulated
    int lengthMs = 0;
    int start = 0;
    bool loop = false;
    bool active = false;
};

struct AudioState {
    bool device = false;  // a real audio device is open
    std::unordered_map<int, Sound> sounds;
    std::map<std::string, std::weak_ptr<Clip>> clips;  // by path
    int nextHandle = 1;
    Music music;
    int musicVolume = 255;
};

AudioState& TheAudio() {
    static AudioState state;
    return state;
}

bool StillPlaying(const Sound& sound, const Play& play) {
    if (play.channel >= 0) return Mix_Playing(play.channel) && Mix_GetChunk(play.channel) == sound.clip->chunk;
    // Elapsed time against the length: start + length would overflow near INT_MAX.
    return play.loop || Now() - play.start < sound.clip->lengthMs;
}

void Prune(Sound& sound) {
    std::erase_if(sound.plays, [&](const Play& p) { return !StillPlaying(sound, p); });
}

void HaltPlays(Sound& sound) {
    for (const Play& p : sound.plays)
        if (p.channel >= 0 && Mix_GetChunk(p.channel) == sound.clip->chunk) Mix_HaltChannel(p.channel);
    sound.plays.clear();
}

void ApplyChannelSettings(const Sound& sound, int channel) {
    Mix_Volume(channel, sound.volume * MIX_MAX_VOLUME / 255);
    // Pan -10000 (left only) .. 10000 (right only); the far side fades linearly.
    int left = sound.pan > 0 ? 255 - sound.pan * 255 / 10000 : 255;
    int right = sound.pan < 0 ? 255 + sound.pan * 255 / 10000 : 255;
    Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
}

// A changed volume or pan reaches the plays still sounding.
void ApplyToPlays(Sound& sound) {
    Prune(sound);
    for (const Play& p : sound.plays)
        if (p.channel >= 0) ApplyChannelSettings(sound, p.channel);
}

Sound* Find(int handle) {
    auto it = TheAudio().sounds.find(handle);
    return it == TheAudio().sounds.end() ? nullptr : &it->second;
}

void FreeMusic() {
    Music& m = TheAudio().music;
    if (m.music) {
        Mix_HaltMusic();
        Mix_FreeMusic(m.music);
    }
    m = Music{};
}

std::shared_ptr<Clip> LoadClip(const std::string& path) {
    auto& cache = TheAudio().clips;
    if (auto it = cache.find(path); it != cache.end())
        if (auto clip = it->second.lock()) return clip;
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(path, bytes)) return nullptr;
    auto clip = std::make_shared<Clip>();
    if (TheAudio().device) {
        clip->chunk = Mix_LoadWAV(path.c_str());
        if (!clip->chunk) return nullptr;
        // 16-bit samples at the device's rate and channel count.
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        int bytesPerSecond = rate * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
        clip->lengthMs = bytesPerSecond ? static_cast<int>(std::uint64_t{clip->chunk->alen} * 1000 / bytesPerSecond) : 0;
    } else {
        clip->lengthMs = MediaLengthMs(bytes);
        if (clip->lengthMs < 0) return nullptr;
    }
    cache[path] = clip;
    return clip;
}

}  // namespace

void InitAudio() {
    AudioState& a = TheAudio();
    a.device = false;
    if (!ActiveBackend().WantsAudioDevice()) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    Mix_SetSoundFonts(kSoundFont);
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_MID);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;  // no device: the game runs silent
    }
    Mix_AllocateChannels(kMixChannels);
    Mix_VolumeMusic(a.musicVolume * MIX_MAX_VOLUME / 255);
    a.device = true;
}

void QuitAudio() {
    AudioState& a = TheAudio();
    FreeMusic();
    for (auto& [handle, sound] : a.sounds) HaltPlays(sound);
    a.sounds.clear();
    a.clips.clear();
    if (a.device) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    a.device = false;
    a.musicVolume = 255;
}

}  // namespace platform::detail

using namespace platform::detail;

int LoadSoundMem(const char* path, int bufferNum, int) {
    if (!path || !*path) return -1;
    auto clip = LoadClip(NativePath(path));
    if (!clip) return -1;
    int handle = TheAudio().nextHandle++;
    Sound& sound = TheAudio().sounds[handle];
    sound.clip = std::move(clip);
    sound.buffers = std::max(1, bufferNum);
    return handle;
}

int DeleteSoundMem(int handle) {
    Sound* sound = Find(handle);
    if (!sound) return -1;
    HaltPlays(*sound);
    TheAudio().sounds.erase(handle);
    return 0;
}

int PlaySoundMem(int handle, int playType, int) {
    Sound* sound = Find(handle);
    if (!sound) return -1;
    Prune(*sound);
    // Every buffer busy: the oldest play makes room.
    while (static_cast<int>(sound->plays.size()) >= sound->buffers) {
        const Play& oldest = sound->plays.front();
        if (oldest.channel >= 0) Mix_HaltChannel(oldest.channel);
        sound->plays.erase(sound->plays.begin());
    }
    bool loop = playType == kPlayLoop;
    int channel = -1;
    if (sound->clip->chunk) {
        channel = Mix_PlayChannel(-1, sound->clip->chunk, loop ? -1 : 0);
        if (channel < 0) return -1;
        ApplyChannelSettings(*sound, channel);
    }
    sound->plays.push_back(Play{Now(), loop, channel});
    if (playType == kPlayNormal) {
        // Plays to its end before returning.
        if (channel >= 0) {
            while (Mix_Playing(channel) && Mix_GetChunk(channel) == sound->clip->chunk) SDL_Delay(5);
        } else {
            SleepMs(sound->clip->lengthMs);
        }
    }
    return 0;
}

int StopSoundMem(int handle) {
    Sound* sound = Find(handle);
    if (!sound) return -1;
    HaltPlays(*sound);
    return 0;
}

int CheckSoundMem(int handle) {
    Sound* sound = Find(handle);
    if (!sound) return -1;
    Prune(*sound);
    return sound->plays.empty() ? 0 : 1;
}

int ChangeVolumeSoundMem(int volume, int handle) {
    Sound* sound = Find(handle);
    if (!sound) return -1;
    sound->volume = std::clamp(volume, 0, 255);
    ApplyToPlays(*sound);
    return 0;
}

int SetPanSoundMem(int pan, int handle) {
    Sound* sound = Find(handle);
    if (!sound) return -1;
    sound->pan = std::clamp(pan, -10000, 10000);
    ApplyToPlays(*sound);
    return 0;
}

int PlayMusic(const char* path, int playType) {
    FreeMusic();
    if (!path || !*path) return -1;
    std::string native = NativePath(path);
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(native, bytes)) return -1;
    Music& m = TheAudio().music;
    m.loop = playType == kPlayLoop;
    m.lengthMs = MediaLengthMs(bytes);
    if (TheAudio().device) {
        m.music = Mix_LoadMUS(native.c_str());
        if (m.music && Mix_PlayMusic(m.music, m.loop ? -1 : 1) != 0) {
            Mix_FreeMusic(m.music);
            m.music = nullptr;
        }
    }
    // A file the mixer cannot play is still timed when its length is known.
    if (!m.music && m.lengthMs < 0) {
        m = Music{};
        return -1;
    }
    m.start = Now();
    m.active = true;
    return 0;
}

int StopMusic() {
    FreeMusic();
    return 0;
}

int CheckMusic() {
    const Music& m = TheAudio().music;
    if (!m.active) return 0;
    if (m.music) return Mix_PlayingMusic() ? 1 : 0;
    return (m.loop || Now() - m.start < m.lengthMs) ? 1 : 0;
}

int SetVolumeMusic(int volume) {
    TheAudio().musicVolume = std::clamp(volume, 0, 255);
    if (TheAudio().device) Mix_VolumeMusic(TheAudio().musicVolume * MIX_MAX_VOLUME / 255);
    return 0;
}
