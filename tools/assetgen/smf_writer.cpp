// Standard MIDI File output for a parsed song: track 0 carries the tempo and
// the time signature, every other track one instrument on its channel.
#include <algorithm>
#include <cstdint>

#include "music_notation.h"

namespace {

struct Event {
    int tick;
    int order;  // at one tick: note-offs before controller setup before note-ons
    std::string bytes;
};

void PutVarLen(std::string& out, uint32_t value) {
    char buffer[5];
    int n = 0;
    buffer[n++] = static_cast<char>(value & 0x7F);
    while (value >>= 7) buffer[n++] = static_cast<char>((value & 0x7F) | 0x80);
    while (n > 0) out.push_back(buffer[--n]);
}

void PutBe(std::string& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string Meta(int type, const std::string& data) {
    std::string e{'\xFF', static_cast<char>(type)};
    PutVarLen(e, static_cast<uint32_t>(data.size()));
    return e + data;
}

std::string Chunk(std::vector<Event> events, int endTick) {
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
    std::string body;
    int last = 0;
    for (const Event& e : events) {
        PutVarLen(body, static_cast<uint32_t>(e.tick - last));
        body += e.bytes;
        last = e.tick;
    }
    PutVarLen(body, static_cast<uint32_t>(endTick - last));
    body += Meta(0x2F, "");
    std::string chunk = "MTrk";
    PutBe(chunk, static_cast<uint32_t>(body.size()), 4);
    return chunk + body;
}

std::string Status(int kind, int channel, int a, int b) {
    return {static_cast<char>(kind | (channel - 1)), static_cast<char>(a), static_cast<char>(b)};
}

// The sources' track volumes (0-127) scaled down so that the synthesiser's
// music peaks near 0.4 of full scale (channel volume acts on amplitude as its
// square: (79/127)^2 is about -8 dB), leaving room for the effects.
int MixedVolume(int sourceVolume) { return (sourceVolume * 79 + 63) / 127; }

}  // namespace

std::string WriteSmf(const Song& song, const std::string& title) {
    std::string out = "MThd";
    PutBe(out, 6, 4);
    PutBe(out, 1, 2);
    PutBe(out, static_cast<uint32_t>(song.tracks.size() + 1), 2);
    PutBe(out, kTicksPerQuarter, 2);

    std::vector<Event> conductor;
    conductor.push_back({0, 0, Meta(0x03, title)});
    std::string tempo;
    PutBe(tempo, static_cast<uint32_t>(60000000 / song.tempo), 3);
    conductor.push_back({0, 1, Meta(0x51, tempo)});
    int log2Unit = 0;
    while ((1 << log2Unit) < song.beatUnit) ++log2Unit;
    conductor.push_back({0, 2, Meta(0x58, {static_cast<char>(song.beatsPerBar), static_cast<char>(log2Unit), 24, 8})});
    out += Chunk(conductor, song.lengthTicks);

    for (const MusicTrack& track : song.tracks) {
        std::vector<Event> events;
        events.push_back({0, 1, Meta(0x03, track.name)});
        const int ch = track.channel;
        if (ch != 10) events.push_back({0, 1, std::string{static_cast<char>(0xC0 | (ch - 1)), static_cast<char>(track.program)}});
        events.push_back({0, 1, Status(0xB0, ch, 7, MixedVolume(track.volume))});
        events.push_back({0, 1, Status(0xB0, ch, 10, track.pan)});
        events.push_back({0, 1, Status(0xB0, ch, 91, 40)});  // a little reverb
        for (const NoteEvent& n : track.notes) {
            events.push_back({n.tick, 2, Status(0x90, ch, n.note, n.velocity)});
            events.push_back({n.tick + n.length, 0, Status(0x80, ch, n.note, 0)});
        }
        out += Chunk(std::move(events), song.lengthTicks);
    }
    return out;
}
