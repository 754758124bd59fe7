// A boss's reference to one of its projectiles (a chain link, a laser
// emitter) that never dangles. The projectile carries a TamaHook; whoever
// removes the projectile (its boss, the collision pass, a cancelling shot,
// the clearing of the lists) thereby empties the slot (the projectile's
// LeaveWorld releases its hook), and a slot that goes away first (its boss was
// deleted) unhooks itself from the projectile.
// Neither side may be copied or moved: each holds the other's address.
#pragma once

class Tama;
class TamaSlotBase;

// A member of every projectile a boss keeps a slot for.
class TamaHook {
public:
    TamaHook() = default;
    TamaHook(const TamaHook&) = delete;
    TamaHook& operator=(const TamaHook&) = delete;
    ~TamaHook();

    bool Hooked() const { return slot_ != nullptr; }
    // Empties the slot that refers to the projectile, if any.
    void Release();

private:
    friend class TamaSlotBase;
    TamaSlotBase* slot_ = nullptr;
};

class TamaSlotBase {
public:
    TamaSlotBase() = default;
    TamaSlotBase(const TamaSlotBase&) = delete;
    TamaSlotBase& operator=(const TamaSlotBase&) = delete;
    // Unhooks only: the projectile stays with tamaList.
    ~TamaSlotBase() { Detach(); }

    bool Empty() const { return tama_ == nullptr; }
    // Removes the projectile the slot refers to (if any) from the world; the slot is then empty.
    void Destroy();
    // Forgets the projectile without removing it.
    void Detach();

protected:
    void Bind(Tama* tama, TamaHook* hook);
    Tama* tama_ = nullptr;

private:
    friend class TamaHook;
    TamaHook* hook_ = nullptr;
};

// T needs a public TamaHook member named hook.
template <class T>
class TamaSlot : public TamaSlotBase {
public:
    // Refers to tama from now on; a projectile referred to before is only
    // forgotten, not deleted.
    void Set(T* tama) { Bind(tama, tama ? &tama->hook : nullptr); }
    T* get() const { return static_cast<T*>(tama_); }
    T* operator->() const { return get(); }
};
