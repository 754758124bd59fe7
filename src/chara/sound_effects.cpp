// The sound-effect registry of world objects.
#include "chara/sound_effects.h"

#include <algorithm>

#include "chara/player_chara.h"
#include "core/config.h"
#include "platform/platform.h"
#include "world/world.h"

// Keeps every loaded sound in one doubly linked list, newest first, so that a volume change or the
// final release can reach them all. Registering a slot again adds another entry and points the
// slot at it, while the older entry stays listed until it is released.
SoundEffectEntry* soundEffectList = nullptr;

namespace {

void Unlink(SoundEffectEntry* entry) {
    if (entry->prev)
        entry->prev->next = entry->next;
    else
        soundEffectList = entry->next;
    if (entry->next) entry->next->prev = entry->prev;
    // The slot may already hold a newer entry, which must survive this release.
    if (entry->ownerSlot && *entry->ownerSlot == entry) *entry->ownerSlot = nullptr;
}

}  // namespace

int RegisterSoundEffect(SoundEffectEntry** ownerSlot, const char* path, int volumePercent) {
    SoundEffectEntry* entry = new SoundEffectEntry;
    entry->volumePercent = volumePercent;
    entry->ownerSlot = ownerSlot;
    entry->next = soundEffectList;
    if (soundEffectList) soundEffectList->prev = entry;
    soundEffectList = entry;

    entry->handle = LoadSoundMem(path, 3, -1);
    if (entry->handle == -1) {
        // The entry was linked before loading, so it has to leave the list before it is deleted.
        Unlink(entry);
        if (ownerSlot) *ownerSlot = nullptr;
        delete entry;
        return -1;
    }
    // At 80 percent and a volumeSound of 255 this sets 204.
    ChangeVolumeSoundMem(static_cast<int>(volumePercent * 0.01 * volumeSound), entry->handle);
    if (ownerSlot) *ownerSlot = entry;
    return 1;
}

void PlaySoundEffectAt(double x, SoundEffectEntry* entry) {
    if (!entry) return;  // a sound that could not be loaded is silent
    const int centre = Stage().playerChara ? static_cast<int>(Stage().playerChara->x) : static_cast<int>(x);
    // Ten pan units per pixel: 300 px to the right gives 3000, and the limit is reached at 1000
    // px.
    const double pan = std::clamp((x - centre) * 10, -10000.0, 10000.0);
    SetPanSoundMem(static_cast<int>(pan), entry->handle);
    PlaySoundMem(entry->handle, kPlayBack, 1);
}

void ReleaseSoundEffect(SoundEffectEntry* entry) {
    if (!entry) return;
    DeleteSoundMem(entry->handle);
    Unlink(entry);
    delete entry;
}

void ReleaseAllSoundEffects() {
    while (soundEffectList) ReleaseSoundEffect(soundEffectList);
}

void SetSoundVolume(int volume) {
    volumeSound = volume;
    for (SoundEffectEntry* entry = soundEffectList; entry; entry = entry->next)
        ChangeVolumeSoundMem(static_cast<int>(entry->volumePercent * 0.01 * volume), entry->handle);
}
