// The command table: each command word with the arguments it reads.
#include <unordered_map>

#include "script/meirei.h"
#include "script/script_reader.h"

namespace {

using scriptlimit::kFileName;
using scriptlimit::kName;
using scriptlimit::kSubWord;

using Parser = std::unique_ptr<Meirei> (*)(ScriptReader&);

// Both zone commands test the result against 1, so "End" is the true case; a new word needs a
// value other than 1 to stay on the "Start" side.
const std::initializer_list<std::pair<std::string_view, int>> kStartEnd = {{"Start", 0}, {"End", 1}};
const std::initializer_list<std::pair<std::string_view, int>> kOnOff = {{"On", 1}, {"Off", 0}};

// The position word decides how many names follow: one for L or R, two for Double, none for Blank.
// "Mes Double A B text" gives left A and right B, while "Mes R B text" leaves left empty. Reading
// a name too many would swallow the text.
std::unique_ptr<Meirei> ParseMes(ScriptReader& in) {
    const int position = in.SubWord(kSubWord, {{"L", 0}, {"R", 1}, {"Blank", 2}, {"Double", 3}});
    std::string left, right;
    if (position == 0 || position == 3) left = in.Spoken(kName);
    if (position == 1 || position == 3) right = in.Spoken(kName);
    std::string text = in.Text();
    return std::make_unique<Meirei_Mes>(std::move(text), std::move(left), std::move(right));
}

std::unique_ptr<Meirei> ParseDoubleMes(ScriptReader& in) {
    // Each word is read into a local first because C++ leaves the evaluation order of call
    // arguments open, and every read moves the script on by a word. The constructor takes the text
    // first although the script gives it last.
    std::string left = in.Spoken(kName);
    std::string right = in.Spoken(kName);
    std::string text = in.Text();
    return std::make_unique<Meirei_DoubleMes>(std::move(text), std::move(left), std::move(right));
}

std::unique_ptr<Meirei> ParseBackGraphSet(ScriptReader& in) {
    std::string file = in.Utf8Argument(kFileName);
    // Compared before the move on the next line, which may leave the string without its contents.
    const bool isGame = file == "Game";
    return std::make_unique<Meirei_BackGraphSet>(std::move(file), isGame);
}

// Caption speaker face milliseconds text: the text is one word, one line.
std::unique_ptr<Meirei> ParseCaption(ScriptReader& in) {
    std::string name = in.Spoken(kName);
    const std::string face = in.Utf8Argument(kFileName);
    const int time = in.Int();
    // Spoken, unlike Text, does not treat "{" as the start of a block: it would become the caption
    // itself, and the lines after it would be read as commands.
    std::string text = in.Spoken(scriptlimit::kText);
    return std::make_unique<Meirei_Caption>(std::move(name), face, time, std::move(text));
}

std::unique_ptr<Meirei> ParseCharaPut(ScriptReader& in) {
    std::string name = in.Utf8Argument(kFileName);
    // Declarators in one declaration are initialised left to right, so x is read before y and y
    // before direction.
    const int x = in.Int(), y = in.Int(), direction = in.Int();
    return std::make_unique<Meirei_CharaPut>(std::move(name), x, y, direction);
}

std::unique_ptr<Meirei> ParseEnemyPut(ScriptReader& in) {
    std::string className = in.Utf8Argument(kFileName);
    const int x = in.Int(), y = in.Int(), direction = in.Int();
    // RunDifficulty takes no word from the script, so calling it among the constructor's arguments
    // cannot disturb the reading order.
    return std::make_unique<Meirei_EnemyPut>(std::move(className), x, y, direction, in.RunDifficulty());
}

std::unique_ptr<Meirei> ParseItemPut(ScriptReader& in) {
    std::string className = in.Utf8Argument(kFileName);
    const int x = in.Int(), y = in.Int();
    return std::make_unique<Meirei_ItemPut>(std::move(className), x, y);
}

std::unique_ptr<Meirei> ParseTarget(ScriptReader& in) {
    const bool isEnemy = in.SubWord(scriptlimit::kTargetKind, {{"CharaPut", 0}, {"EnemyPut", 1}}) == 1;
    std::string name = in.Utf8Argument(kFileName);
    const int x = in.Int(), y = in.Int(), direction = in.Int();
    return std::make_unique<Meirei_Target>(std::move(name), x, y, direction, isEnemy, in.RunDifficulty());
}

std::unique_ptr<Meirei> ParseNextZyouken(ScriptReader& in) {
    // SubWord returns only listed values and reports any other word as an error. Reset is -1,
    // outside the conditions' 0 to 3.
    return std::make_unique<Meirei_NextZyouken>(in.SubWord(
        kSubWord, {{"AllDefeat", 0}, {"AllTargetDefeat", 1}, {"GotoFragZone", 2}, {"AllTaketoFragZone", 3}, {"Reset", -1}}));
}

std::unique_ptr<Meirei> ParseMissZyouken(ScriptReader& in) {
    // The numbers belong to this command alone: AllTargetDefeat is 0 here but 1 for NextZyouken,
    // so the two lists cannot be shared.
    return std::make_unique<Meirei_MissZyouken>(
        in.SubWord(kSubWord, {{"AllTargetDefeat", 0}, {"TargetDefeat", 1}, {"TaketoFragZone", 2}, {"Reset", -1}}));
}

std::unique_ptr<Meirei> ParseNotEnterZone(ScriptReader& in) {
    const bool isEnd = in.SubWord(kSubWord, kStartEnd) == 1;
    const int x = in.Int(), y = in.Int();
    return std::make_unique<Meirei_NotEnterZone>(x, y, isEnd);
}

std::unique_ptr<Meirei> ParseSetFlagZone(ScriptReader& in) {
    const bool isEnd = in.SubWord(kSubWord, kStartEnd) == 1;
    const int x = in.Int(), y = in.Int();
    // The flag comes first here but last in Meirei_NotEnterZone. As bool and int convert to each
    // other silently, a swapped order would still compile.
    return std::make_unique<Meirei_SetFlagZone>(isEnd, x, y);
}

std::unique_ptr<Meirei> ParsePlaySound(ScriptReader& in) {
    const bool isWait = in.SubWord(kSubWord, {{"Wait", 1}, {"Back", 0}}) == 1;
    const std::string file = in.Utf8Argument(kFileName);
    return std::make_unique<Meirei_PlaySound>(isWait, file);
}

std::unique_ptr<Meirei> ParseSetMiniGraph(ScriptReader& in) {
    const std::string file = in.Utf8Argument(kFileName);
    const int x = in.Int(), y = in.Int(), time = in.Int();
    // The constructor loads the picture, so that happens while the batch is parsed, not when the
    // overlay appears. A retried mission runs the same command objects again and does not load it
    // anew.
    return std::make_unique<Meirei_SetMiniGraph>(file, x, y, time);
}

std::unique_ptr<Meirei> ParseTatieDraw(ScriptReader& in) {
    const int side = in.SubWord(kSubWord, {{"L", 0}, {"R", 1}});
    const bool turn = in.SubWord(kSubWord, kOnOff) == 1;
    // Only one argument still reads from the script, since side and turn were taken above in
    // script order.
    return std::make_unique<Meirei_TatieDraw>(in.Utf8Argument(kFileName), side, turn);
}

// The reader is left untouched, so the next word in the script is taken as a new command.
template <class Command>
std::unique_ptr<Meirei> ParseNoArguments(ScriptReader&) {
    return std::make_unique<Command>();
}

template <class Command>
std::unique_ptr<Meirei> ParseFileWord(ScriptReader& in) {
    return std::make_unique<Command>(in.Utf8Argument(kFileName));
}

// Goto, GoSub, Return, StartMission and the Case markers are absent because ParseBatch handles
// them before it asks here. It also compares "EndMission" and "Select" by name to end a batch, so
// renaming either key means changing it there too.
const std::unordered_map<std::string_view, Parser>& CommandTable() {
    // Built on the first call and kept for the rest of the program. The keys are views of string
    // literals, which live as long, so no text is copied.
    static const std::unordered_map<std::string_view, Parser> table = {
        {"BackGraphSet", ParseBackGraphSet},
        {"Caption", ParseCaption},
        {"ChangeMap", ParseFileWord<Meirei_ChangeMap>},
        {"CharaPut", ParseCharaPut},
        // The class word is copied into playerCharaName, a 32-byte buffer.
        {"ControlChara",
         [](ScriptReader& in) -> std::unique_ptr<Meirei> {
             return std::make_unique<Meirei_ControlChara>(in.Utf8Argument(scriptlimit::kPlayerCharaName));
         }},
        {"DoubleMes", ParseDoubleMes},
        {"EffectWait",
         [](ScriptReader& in) -> std::unique_ptr<Meirei> {
             // With a single entry the value is always 0, but the word must still be present and
             // spelled exactly so.
             return std::make_unique<Meirei_EffectWait>(in.SubWord(kSubWord, {{"FadeOutWhite", 0}}));
         }},
        {"EndMission", ParseNoArguments<Meirei_EndMission>},
        {"EndStory", ParseNoArguments<Meirei_EndStory>},
        {"EnemyPut", ParseEnemyPut},
        // friendCharaName holds 30 bytes.
        {"FriendChara",
         [](ScriptReader& in) -> std::unique_ptr<Meirei> {
             return std::make_unique<Meirei_FriendChara>(in.Utf8Argument(scriptlimit::kFriendCharaName));
         }},
        {"HideMesBox", ParseNoArguments<Meirei_HideMesBox>},
        {"ItemPut", ParseItemPut},
        {"Mes", ParseMes},
        {"MissZyouken", ParseMissZyouken},
        {"NextZyouken", ParseNextZyouken},
        {"NotEnterZone", ParseNotEnterZone},
        {"PlayMusic", ParseFileWord<Meirei_PlayMusic>},
        {"PlayMusicWait", ParseFileWord<Meirei_PlayMusicWait>},
        {"PlaySound", ParsePlaySound},
        {"Select", [](ScriptReader& in) -> std::unique_ptr<Meirei> { return std::make_unique<Meirei_Select>(in.Text()); }},
        {"SetFlagZone", ParseSetFlagZone},
        {"SetMiniGraph", ParseSetMiniGraph},
        {"Start", ParseNoArguments<Meirei_Stop>},
        {"StartStory", ParseNoArguments<Meirei_StartStory>},
        {"Stop", ParseNoArguments<Meirei_Stop>},
        {"StopMusic", ParseNoArguments<Meirei_StopMusic>},
        {"Target", ParseTarget},
        {"TargetHpDraw",
         [](ScriptReader& in) -> std::unique_ptr<Meirei> {
             return std::make_unique<Meirei_TargetHpDraw>(in.SubWord(kSubWord, kOnOff) == 1);
         }},
        {"TatieDraw", ParseTatieDraw},
        {"Wait", [](ScriptReader& in) -> std::unique_ptr<Meirei> { return std::make_unique<Meirei_Wait>(in.Int()); }},
    };
    return table;
}

}  // namespace

// Null means only that the word is unknown, and nothing has been read by then; ParseBatch turns it
// into the bad-word error. Faulty arguments are reported inside the parsers instead. The command
// is only built here and runs later, when ExecuteBatch reaches it.
std::unique_ptr<Meirei> ParseCommand(std::string_view word, ScriptReader& reader) {
    const auto& table = CommandTable();
    const auto it = table.find(word);
    if (it == table.end()) return nullptr;
    // The parser must read exactly its command's arguments: a word left over would be looked up as
    // the next command.
    return it->second(reader);
}
