// Script commands: one class per command word, each holding the arguments
// read for it. Texts, names and file names are held in UTF-8.
#pragma once

#include <memory>
#include <string>

#include "core/difficulty.h"

struct ScriptContext;
struct SoundEffectEntry;
struct OverlayImage;
class EnemyChara;

// Meirei ("command"): one command of a script, read by the parser and run in its batch.
class Meirei {
public:
    virtual ~Meirei() = default;
    virtual void Execute(ScriptContext& context) = 0;
    // Rebuilds what the command prepared while it was parsed, before its batch
    // runs again after a failed mission.
    virtual void Reset() {}
};

class Meirei_BackGraphSet : public Meirei {
public:
    Meirei_BackGraphSet(std::string file, bool isGame) : file(std::move(file)), isGame(isGame) {}
    void Execute(ScriptContext& context) override;
    std::string file;
    bool isGame;  // the file word was "Game"
};

// A line spoken over the running stage, with the speaker's name and face; it
// never waits. The game's own extension of the command words.
class Meirei_Caption : public Meirei {
public:
    // Loads the face now; a file that loads under no name is fatal error 3.
    Meirei_Caption(std::string name, const std::string& face, int time, std::string text);
    ~Meirei_Caption() override;
    void Execute(ScriptContext& context) override;
    std::string name;
    int time;          // ms the line stays, unless the next caption replaces it
    std::string text;  // one line
    // Shared with the caption on screen, which may outlive the command.
    std::shared_ptr<const OverlayImage> face;
};

class Meirei_ChangeMap : public Meirei {
public:
    explicit Meirei_ChangeMap(std::string map) : map(std::move(map)) {}
    void Execute(ScriptContext& context) override;
    std::string map;
};

class Meirei_CharaPut : public Meirei {
public:
    Meirei_CharaPut(std::string name, int x, int y, int direction) : name(std::move(name)), x(x), y(y), direction(direction) {}
    void Execute(ScriptContext& context) override;
    std::string name;
    int x, y, direction;
};

class Meirei_ControlChara : public Meirei {
public:
    explicit Meirei_ControlChara(std::string className) : className(std::move(className)) {}
    void Execute(ScriptContext& context) override;
    std::string className;
};

// Mes and DoubleMes: one behaviour, two ways of writing it.
class Meirei_Mes : public Meirei {
public:
    Meirei_Mes(std::string text, std::string nameL, std::string nameR)
        : text(std::move(text)), nameL(std::move(nameL)), nameR(std::move(nameR)) {}
    void Execute(ScriptContext& context) override;
    std::string text;  // lines separated by backslashes
    std::string nameL, nameR;
};

class Meirei_DoubleMes : public Meirei_Mes {
public:
    using Meirei_Mes::Meirei_Mes;
};

class Meirei_EffectWait : public Meirei {
public:
    explicit Meirei_EffectWait(int kind) : kind(kind) {}
    void Execute(ScriptContext& context) override;
    int kind;  // 0 FadeOutWhite
};

class Meirei_EndMission : public Meirei {
public:
    void Execute(ScriptContext& context) override;
};

class Meirei_EndStory : public Meirei {
public:
    void Execute(ScriptContext& context) override;
};

class Meirei_EnemyPut : public Meirei {
public:
    // Builds the enemy now, so that an unknown class word stops the parse.
    Meirei_EnemyPut(std::string className, int x, int y, int direction, Difficulty difficulty);
    ~Meirei_EnemyPut() override;
    void Execute(ScriptContext& context) override;
    void Reset() override;
    std::string className;
    int x, y, direction;
    Difficulty difficulty;  // the run's, for every build of the enemy
    EnemyChara* prepared = nullptr;  // owned until executed; then enemyList owns it
};

class Meirei_FriendChara : public Meirei {
public:
    explicit Meirei_FriendChara(std::string className) : className(std::move(className)) {}
    void Execute(ScriptContext& context) override;
    std::string className;
};

class Meirei_HideMesBox : public Meirei {
public:
    void Execute(ScriptContext& context) override;
};

class Meirei_ItemPut : public Meirei {
public:
    Meirei_ItemPut(std::string className, int x, int y) : className(std::move(className)), x(x), y(y) {}
    void Execute(ScriptContext& context) override;
    std::string className;
    int x, y;
};

// Zyouken ("condition"): MissZyouken sets what fails the mission.
class Meirei_MissZyouken : public Meirei {
public:
    explicit Meirei_MissZyouken(int kind) : kind(kind) {}
    void Execute(ScriptContext& context) override;
    int kind;  // 0 AllTargetDefeat, 1 TargetDefeat, 2 TaketoFragZone, -1 Reset
};

// Zyouken ("condition"): NextZyouken sets what clears the mission.
class Meirei_NextZyouken : public Meirei {
public:
    explicit Meirei_NextZyouken(int kind) : kind(kind) {}
    void Execute(ScriptContext& context) override;
    int kind;  // 0 AllDefeat, 1 AllTargetDefeat, 2 GotoFragZone, 3 AllTaketoFragZone, -1 Reset
};

class Meirei_NotEnterZone : public Meirei {
public:
    Meirei_NotEnterZone(int x, int y, bool isEnd) : x(x), y(y), isEnd(isEnd) {}
    void Execute(ScriptContext& context) override;
    int x, y;
    bool isEnd;  // false Start, true End
};

class Meirei_PlayMusic : public Meirei {
public:
    explicit Meirei_PlayMusic(std::string file) : file(std::move(file)) {}
    void Execute(ScriptContext& context) override;
    std::string file;
};

class Meirei_PlayMusicWait : public Meirei {
public:
    explicit Meirei_PlayMusicWait(std::string file) : file(std::move(file)) {}
    void Execute(ScriptContext& context) override;
    std::string file;
};

class Meirei_PlaySound : public Meirei {
public:
    // Loads and registers the sound now; a file that loads under no name is fatal error 7.
    Meirei_PlaySound(bool isWait, const std::string& file);
    ~Meirei_PlaySound() override;
    void Execute(ScriptContext& context) override;
    bool isWait;  // true Wait, false Back
    // Owner slot of the registry entry; the registry empties it when it releases the entry.
    SoundEffectEntry* sound = nullptr;
};

class Meirei_Select : public Meirei {
public:
    explicit Meirei_Select(std::string text) : text(std::move(text)) {}
    void Execute(ScriptContext& context) override;
    std::string text;  // one choice per line
};

// Frag: the flag zone, as the script words spell it.
class Meirei_SetFlagZone : public Meirei {
public:
    Meirei_SetFlagZone(bool isEnd, int x, int y) : isEnd(isEnd), x(x), y(y) {}
    void Execute(ScriptContext& context) override;
    bool isEnd;  // false Start, true End
    int x, y;
};

class Meirei_SetMiniGraph : public Meirei {
public:
    // Loads the picture now; a file that loads under no name is fatal error 3.
    Meirei_SetMiniGraph(const std::string& file, int x, int y, int time);
    ~Meirei_SetMiniGraph() override;
    void Execute(ScriptContext& context) override;
    int x, y;
    int time;  // ms the overlay stays on screen
    // Shared with every overlay record showing it, so the picture outlives the
    // command while an overlay it started is still on screen.
    std::shared_ptr<const OverlayImage> image;
};

class Meirei_StartMission : public Meirei {
public:
    explicit Meirei_StartMission(std::string map) : map(std::move(map)) {}
    void Execute(ScriptContext& context) override;
    std::string map;
};

class Meirei_StartStory : public Meirei {
public:
    void Execute(ScriptContext& context) override;
};

// The words Stop and Start.
class Meirei_Stop : public Meirei {
public:
    void Execute(ScriptContext& context) override;
};

class Meirei_StopMusic : public Meirei {
public:
    void Execute(ScriptContext& context) override;
};

class Meirei_Target : public Meirei {
public:
    // An enemy target is built now, as EnemyPut does.
    Meirei_Target(std::string name, int x, int y, int direction, bool isEnemy, Difficulty difficulty);
    ~Meirei_Target() override;
    void Execute(ScriptContext& context) override;
    void Reset() override;
    std::string name;
    int x, y, direction;
    bool isEnemy;  // false CharaPut, true EnemyPut
    Difficulty difficulty;  // the run's, for an enemy target or an ally
    EnemyChara* prepared = nullptr;
};

class Meirei_TargetHpDraw : public Meirei {
public:
    explicit Meirei_TargetHpDraw(bool on) : on(on) {}
    void Execute(ScriptContext& context) override;
    bool on;
};

// Tatie ("standing portrait"): the portraits beside a story message.
class Meirei_TatieDraw : public Meirei {
public:
    Meirei_TatieDraw(std::string file, int side, bool turn) : file(std::move(file)), side(side), turn(turn) {}
    void Execute(ScriptContext& context) override;
    std::string file;
    int side;  // 0 L, 1 R
    bool turn;  // mirrored
};

class Meirei_Wait : public Meirei {
public:
    explicit Meirei_Wait(int milliseconds) : milliseconds(milliseconds) {}
    void Execute(ScriptContext& context) override;
    int milliseconds;
};
