/*
 * Turns the text of a piece into a Song of timed notes, in two passes. ParseSong reads the lines,
 * takes the settings from the header and track lines, and has Tokenise cut the note lines into
 * words stored per track. Then a fresh TrackParser walks each track's words: Block handles repeats
 * by recursion, Single handles notes, chords, rests, velocities and bar lines. Position, length,
 * octave and velocity carry from word to word, so the words must be read in order. The first error
 * is printed and ends the parse with false.
 */
#include "music_notation.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

struct Token {
    std::string text;
    // Kept with each word because a track's lines are merged into one list, while errors are
    // reported by line.
    int line;
};

const std::map<std::string, int> kDrums = {
    {"k", 36}, {"s", 38}, {"h", 42}, {"o", 46}, {"c", 49}, {"rd", 51}, {"th", 50}, {"tm", 47},
    {"tl", 45}, {"cp", 39}, {"st", 37}, {"sh", 70}, {"tb", 54}, {"cb", 56},
};

// Writes straight into the MusicTrack it is given, which must outlive it. Use one parser per
// track: the carried state gets its starting values only at construction.
class TrackParser {
public:
    TrackParser(const std::string& file, int barTicks, MusicTrack& track)
        : file_(file), barTicks_(barTicks), track_(track) {}

    bool Run(const std::vector<Token>& tokens) {
        tokens_ = &tokens;
        size_t end = 0;
        if (!Block(0, tokens.size(), end)) return false;
        // At the outermost level Block stops early only at a ) that no ( has opened.
        if (end != tokens.size()) return Fail(tokens[end].line, ") without (");
        track_.endTick = tick_;
        return true;
    }

private:
    // Always returns false, so callers can write "return Fail(...)" or "condition || Fail(...)".
    bool Fail(int line, const std::string& problem) {
        std::fprintf(stderr, "%s:%d: %s\n", file_.c_str(), line, problem.c_str());
        return false;
    }

    // Parses tokens from begin until a ")" or limit; end receives where it stopped.
    bool Block(size_t begin, size_t limit, size_t& end) {
        const std::vector<Token>& t = *tokens_;
        size_t i = begin;
        while (i < limit) {
            const Token& tok = t[i];
            if (tok.text == ")") {
                end = i;
                return true;
            }
            if (tok.text == "(") {
                size_t close = 0;
                int start = tick_;
                size_t notesBefore = track_.notes.size();
                // The nested call consumes inner pairs itself, so the ) it stops at matches this
                // one. Stopping at limit means there was none.
                if (!Block(i + 1, limit, close)) return false;
                if (close >= limit || i + 1 > close) return Fail(tok.line, "unclosed (");
                int times = 0;
                // The bounds test comes first because the ) may be the last word.
                if (close + 1 >= limit || std::sscanf(t[close + 1].text.c_str(), "*%d", &times) != 1 || times < 1)
                    return Fail(t[close].line, ") must be followed by *N");
                int span = tick_ - start;
                size_t count = track_.notes.size() - notesBefore;
                // The contents are parsed once and then copied, so octave, length and velocity
                // changes inside do not feed back into the next round, and bar lines inside are
                // checked on the first round only. In (c4/4 d4/4)*3 from tick 960 the span is 960,
                // the copies start at 1920 and 2880, and tick_ ends at 3840.
                for (int r = 1; r < times; ++r)
                    for (size_t n = 0; n < count; ++n) {
                        // Copied out by index, since push_back may reallocate the vector and leave
                        // a reference dangling.
                        NoteEvent e = track_.notes[notesBefore + n];
                        e.tick += span * r;
                        track_.notes.push_back(e);
                    }
                tick_ = start + span * times;
                i = close + 2;
                continue;
            }
            if (!Single(tok)) return false;
            ++i;
        }
        end = limit;
        return true;
    }

    // Adds up the parts between plus signs: 2+8 gives 960 + 240 = 1200 ticks. Empty text has no
    // parts and fails the final test.
    bool Length(const std::string& text, int line, int& ticks) {
        ticks = 0;
        std::stringstream parts(text);
        std::string part;
        while (std::getline(parts, part, '+')) {
            size_t pos = 0;
            int denom = 0;
            while (pos < part.size() && std::isdigit(static_cast<unsigned char>(part[pos])))
                denom = denom * 10 + (part[pos++] - '0');
            // Also catches a part without digits, where denom is still 0, before the division
            // below.
            if (denom != 1 && denom != 2 && denom != 4 && denom != 8 && denom != 16 && denom != 32)
                return Fail(line, "bad length '" + text + "'");
            // Each dot adds half of the previous addition: 4. is 480 + 240 = 720 and 4.. is 840. A
            // triplet such as 8t is 240 * 2 / 3 = 160.
            int value = kTicksPerQuarter * 4 / denom, add = value;
            for (; pos < part.size(); ++pos) {
                if (part[pos] == '.') {
                    add /= 2;
                    value += add;
                } else if (part[pos] == 't') {
                    value = value * 2 / 3;
                } else {
                    return Fail(line, "bad length '" + text + "'");
                }
            }
            ticks += value;
        }
        return ticks > 0 || Fail(line, "bad length '" + text + "'");
    }

    // One pitch word (without length) to a note number.
    bool Pitch(const std::string& word, int line, int& note) {
        // Drum words win over letter names here, so c is a drum on channel 10, while c4 is not in
        // the table and still reads as a pitch.
        if (track_.channel == 10) {
            auto it = kDrums.find(word);
            if (it != kDrums.end()) {
                note = it->second;
                return true;
            }
        }
        if (word.size() > 1 && word[0] == 'n') {
            note = std::atoi(word.c_str() + 1);
            return (note >= 0 && note <= 127) || Fail(line, "bad note '" + word + "'");
        }
        static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
        if (word.empty() || word[0] < 'a' || word[0] > 'g') return Fail(line, "unknown word '" + word + "'");
        int pc = kSemitone[word[0] - 'a'];
        size_t pos = 1;
        // The first letter is already taken, so a b here can only be a flat: bb3 is 48 + 11 - 1 =
        // 58.
        if (pos < word.size() && word[pos] == '#') ++pc, ++pos;
        else if (pos < word.size() && word[pos] == 'b') --pc, ++pos;
        if (pos < word.size()) {
            if (pos + 1 != word.size() || !std::isdigit(static_cast<unsigned char>(word[pos])))
                return Fail(line, "bad note '" + word + "'");
            octave_ = word[pos] - '0';
        }
        // c4 gives 12 * 5 + 0 = 60. The top of the range is g9 = 127, so g#9 and a9 are rejected.
        note = 12 * (octave_ + 1) + pc;
        return (note >= 0 && note <= 127) || Fail(line, "note out of range '" + word + "'");
    }

    bool Single(const Token& tok) {
        const std::string& w = tok.text;
        if (w == "|") {
            // The message counts quarter notes from 1: in 4/4 a bar is 1920 ticks, so a bar line
            // at tick 2400 is reported at beat 2.
            if (tick_ % barTicks_ != 0)
                return Fail(tok.line, "bar line at beat " + std::to_string(double(tick_ % barTicks_) / kTicksPerQuarter + 1));
            return true;
        }
        if (w[0] == 'v' && w.size() > 1 && std::isdigit(static_cast<unsigned char>(w[1]))) {
            velocity_ = std::atoi(w.c_str() + 1);
            // Zero is refused because MIDI treats a note-on with velocity 0 as a note-off.
            return (velocity_ >= 1 && velocity_ <= 127) || Fail(tok.line, "bad velocity");
        }
        std::string body = w, len;
        size_t slash = w.rfind('/');
        if (slash != std::string::npos) {
            body = w.substr(0, slash);
            len = w.substr(slash + 1);
            // Stored before the body is read, so a length on a rest or chord also carries over to
            // the next word.
            if (!Length(len, tok.line, length_)) return false;
        }
        std::vector<int> notes;
        // Leaves notes empty: nothing is added below, but the time still passes.
        if (body == "r") {
        } else if (body.size() >= 2 && body.front() == '[' && body.back() == ']') {
            std::stringstream words(body.substr(1, body.size() - 2));
            std::string one;
            while (words >> one) {
                int n = 0;
                // The octave carries on inside the chord too, so [c4 e g] puts all three in octave
                // 4.
                if (!Pitch(one, tok.line, n)) return false;
                notes.push_back(n);
            }
            if (notes.empty()) return Fail(tok.line, "empty chord");
        } else {
            int n = 0;
            if (!Pitch(body, tok.line, n)) return false;
            notes.push_back(n);
        }
        // The gate shortens only the sound, not the step to the next note: at gate 92 a quarter is
        // held for 480 * 92 / 100 = 441 ticks. The minimum of 1 keeps a low gate from rounding a
        // short note to nothing.
        int held = std::max(1, length_ * track_.gate / 100);
        for (int n : notes) track_.notes.push_back({tick_, held, n, velocity_});
        tick_ += length_;
        return true;
    }

    std::string file_;
    int barTicks_;
    MusicTrack& track_;
    // Borrowed from the caller of Run and needed only during that call.
    const std::vector<Token>* tokens_ = nullptr;
    int tick_ = 0, length_ = kTicksPerQuarter, octave_ = 4, velocity_ = 90;
};

// Splits a body line into tokens, keeping "[...]" chords (with their length) together.
void Tokenise(const std::string& line, int lineNo, std::vector<Token>& out) {
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        size_t start = i;
        // Stops on the ], which the next loop takes along with any length. An unclosed chord runs
        // to the end of the line and is rejected later as an unknown word.
        if (line[i] == '[') {
            while (i < line.size() && line[i] != ']') ++i;
        }
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '(' &&
               line[i] != ')')
            ++i;
        // Guarantees progress and a non-empty token, which Single relies on when it looks at the
        // first character.
        if (i == start) ++i;  // a lone parenthesis
        out.push_back({line.substr(start, i - start), lineNo});
    }
}

}  // namespace

bool ParseSong(const std::string& text, const std::string& fileName, Song& song) {
    song = Song{};
    // Runs parallel to song.tracks and trackLines: each track line adds one entry to all three.
    std::vector<std::vector<Token>> bodies;
    std::vector<int> trackLines;
    std::stringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (size_t hash = line.find('#'); hash != std::string::npos && (hash == 0 || line[hash - 1] == ' '))
            line.erase(hash);
        std::stringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        // Accepted only before the first track; later the word goes to the note parser, which
        // rejects it.
        if (first == "tempo" && bodies.empty()) {
            words >> song.tempo;
        } else if (first == "time" && bodies.empty()) {
            words >> song.beatsPerBar >> song.beatUnit;
        } else if (first == "track") {
            MusicTrack track;
            words >> track.name;
            std::string key;
            int value = 0;
            while (words >> key >> value) {
                if (key == "channel") track.channel = value;
                else if (key == "program") track.program = value;
                else if (key == "volume") track.volume = value;
                else if (key == "pan") track.pan = value;
                else if (key == "gate") track.gate = value;
                else {
                    std::fprintf(stderr, "%s:%d: unknown track setting '%s'\n", fileName.c_str(), lineNo, key.c_str());
                    return false;
                }
            }
            song.tracks.push_back(track);
            bodies.emplace_back();
            trackLines.push_back(lineNo);
        } else if (bodies.empty()) {
            std::fprintf(stderr, "%s:%d: notes before the first track\n", fileName.c_str(), lineNo);
            return false;
        } else {
            Tokenise(line, lineNo, bodies.back());
        }
    }
    if (song.tracks.empty() || song.tempo <= 0 || song.beatsPerBar <= 0 || song.beatUnit <= 0) {
        std::fprintf(stderr, "%s: needs a tempo and at least one track\n", fileName.c_str());
        return false;
    }
    // Multiplying first keeps the division exact for meters like 7/8: 7 * 1920 / 8 = 1680.
    const int barTicks = song.beatsPerBar * kTicksPerQuarter * 4 / song.beatUnit;
    for (size_t t = 0; t < song.tracks.size(); ++t) {
        TrackParser parser(fileName, barTicks, song.tracks[t]);
        if (!parser.Run(bodies[t])) return false;
        const MusicTrack& track = song.tracks[t];
        // The first track is compared with itself, so only the bar test can fail for it. Trailing
        // rests count towards the end.
        if (track.endTick % barTicks != 0 || track.endTick != song.tracks[0].endTick) {
            std::fprintf(stderr, "%s:%d: track %s lasts %d ticks; it must end on the bar line where %s ends (%d)\n",
                         fileName.c_str(), trackLines[t], track.name.c_str(), track.endTick,
                         song.tracks[0].name.c_str(), song.tracks[0].endTick);
            return false;
        }
    }
    song.lengthTicks = song.tracks[0].endTick;
    return true;
}
