// Fonts made once and kept by the module or object that draws with them.
#pragma once

// A font of the default face at this size; fatal error 10 when it cannot be made.
int MakeFontOrDie(int size, bool italic = false);

// A font kept for every later frame. The platform lets go of every handle when
// it ends or is reset (the tests reset it between cases); a font kept from
// before that is forgotten, never deleted, and made again on the next use.
class KeptFont {
public:
    explicit KeptFont(int size, bool italic = false) : size_(size), italic_(italic) {}
    KeptFont(const KeptFont&) = delete;
    KeptFont& operator=(const KeptFont&) = delete;

    // The font, made when none is alive; fatal error 10 when it cannot be made.
    int Handle();
    // A font made since the platform's last reset is held.
    bool Alive() const;
    // Deletes the font if it is alive; the next Handle makes it again.
    void Release();

private:
    int size_;
    bool italic_;
    int handle_ = -1;
    int generation_ = 0;  // the platform's handle generation when handle_ was made
};
