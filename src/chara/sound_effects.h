// The registry of the world's sound effects: loaded per construction of the
// objects that use them, released at the end of a mission and of a run.
#pragma once

struct SoundEffectEntry {
    int handle = -1;
    int volumePercent = 100;
    SoundEffectEntry* next = nullptr;
    SoundEffectEntry* prev = nullptr;
    SoundEffectEntry** ownerSlot = nullptr;  // emptied when the entry is released
};

extern SoundEffectEntry* soundEffectList;

// Loads the sound and stores the new entry into *ownerSlot; 1, or -1 when the
// file cannot be loaded (the slot is then left empty).
int RegisterSoundEffect(SoundEffectEntry** ownerSlot, const char* path, int volumePercent);
// Plays the sound panned by its distance in x from the player's character; an
// empty entry plays nothing.
void PlaySoundEffectAt(double x, SoundEffectEntry* entry);
void ReleaseSoundEffect(SoundEffectEntry* entry);
void ReleaseAllSoundEffects();
// Sets volumeSound and applies it to every registered sound effect.
void SetSoundVolume(int volume);
