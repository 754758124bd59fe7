// The two-way reference between a boss's slot and its projectile.
#include "enemy/tama_slot.h"

#include "chara/tama.h"
#include "world/world.h"

TamaHook::~TamaHook() { Release(); }

void TamaHook::Release() {
    if (!slot_) return;
    slot_->tama_ = nullptr;
    slot_->hook_ = nullptr;
    slot_ = nullptr;
}

void TamaSlotBase::Detach() {
    if (hook_) hook_->slot_ = nullptr;
    hook_ = nullptr;
    tama_ = nullptr;
}

void TamaSlotBase::Bind(Tama* tama, TamaHook* hook) {
    Detach();
    if (!tama || !hook) return;
    // A projectile is referred to by one slot at most.
    if (hook->slot_) hook->slot_->Detach();
    tama_ = tama;
    hook_ = hook;
    hook->slot_ = this;
}

void TamaSlotBase::Destroy() {
    Tama* doomed = tama_;
    Detach();
    RemoveFromWorld(doomed);
}
