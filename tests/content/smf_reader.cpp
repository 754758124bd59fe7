/*
 * Parses a whole MIDI file held in a string and gives up at the first structural error. ReadSmf
 * checks the header, then walks the track chunks and hands each body to ReadTrack through a
 * bounded Bytes cursor. ReadTrack turns delta times into absolute ticks and pairs note-ons with
 * note-offs. Tempo and time signature go into the shared SmfFile whichever track holds them, so a
 * later event replaces an earlier one.
 */
#include "smf_reader.h"

#include <cstdint>
#include <map>

namespace {

// A forward cursor over the bytes from begin up to, not including, end. It keeps a reference, so
// the string must outlive it.
class Bytes {
public:
    Bytes(const std::string& s, size_t begin, size_t end) : s_(s), pos_(begin), end_(end) {}
    bool more() const { return pos_ < end_; }
    bool Get(uint32_t& v) {
        if (pos_ >= end_) return false;
        v = static_cast<uint8_t>(s_[pos_++]);
        return true;
    }
    // Each byte gives seven bits, high group first, and a set top bit means another follows: 0x83
    // 0x60 is 3 * 128 + 96 = 480. A fourth byte that still has its top bit set is refused.
    bool VarLen(uint32_t& v) {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            uint32_t b = 0;
            if (!Get(b)) return false;
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool Skip(uint32_t n, std::string* into = nullptr) {
        if (pos_ + n > end_) return false;
        if (into) *into = s_.substr(pos_, n);
        pos_ += n;
        return true;
    }

private:
    const std::string& s_;
    size_t pos_, end_;
};

// Reads n bytes, most significant first, with no bounds check of its own, so callers check the
// length beforehand. The bytes 07 A1 20 give 500000.
uint32_t Be(const std::string& s, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
}

bool ReadTrack(Bytes in, SmfFile& file, SmfTrack& track, std::string& error) {
    uint32_t tick = 0, status = 0;
    std::map<std::pair<int, int>, int> sounding;  // (channel, note) -> start tick
    bool ended = false;
    while (in.more() && !ended) {
        uint32_t delta = 0, b = 0;
        // The comma operator stores the reason and then returns false; the other error returns
        // work the same way.
        if (!in.VarLen(delta) || !in.Get(b)) return error = "truncated event", false;
        tick += delta;
        if (b == 0xFF) {
            uint32_t type = 0, len = 0;
            std::string data;
            if (!in.Get(type) || !in.VarLen(len) || !in.Skip(len, &data)) return error = "bad meta event", false;
            if (type == 0x2F) ended = true;
            if (type == 0x03) track.name = data;
            // The length test guards Be, which would otherwise read past a shorter payload.
            if (type == 0x51 && len == 3) file.tempo = static_cast<int>(Be(data, 0, 3));
            if (type == 0x58 && len == 4) {
                file.beatsPerBar = static_cast<uint8_t>(data[0]);
                // The file stores the beat unit as a power of two, so 3 means 1 << 3 = 8, an
                // eighth.
                file.beatUnit = 1 << static_cast<uint8_t>(data[1]);
            }
            continue;
        }
        if (b == 0xF0 || b == 0xF7) {
            uint32_t len = 0;
            if (!in.VarLen(len) || !in.Skip(len)) return error = "bad sysex", false;
            continue;
        }
        uint32_t first = 0;
        // A set top bit marks a new status byte. Otherwise b is already the first data byte and
        // the last channel status applies again.
        if (b & 0x80) {
            status = b;
            if (!in.Get(first)) return error = "truncated event", false;
        } else if (status) {
            first = b;  // running status
        } else {
            return error = "data byte without status", false;
        }
        const int kind = static_cast<int>(status & 0xF0), channel = static_cast<int>(status & 0x0F) + 1;
        uint32_t second = 0;
        // Program change (0xC0) and channel pressure (0xD0) carry one data byte; reading a second
        // would swallow the next event's delta.
        if (kind != 0xC0 && kind != 0xD0 && !in.Get(second)) return error = "truncated event", false;
        const std::pair<int, int> key{channel, static_cast<int>(first)};
        if (kind == 0xC0) track.programs.push_back(static_cast<int>(first));
        if (kind == 0xB0 && first == 7) track.volumes.push_back(static_cast<int>(second));
        if (kind == 0x90 && second > 0) {
            // The new start overwrites the old one, whose note is never stored, so it is counted
            // here.
            if (sounding.count(key)) ++track.hangingNotes;  // retriggered before its end
            sounding[key] = static_cast<int>(tick);
        } else if (kind == 0x80 || (kind == 0x90 && second == 0)) {
            auto it = sounding.find(key);
            if (it == sounding.end()) {
                ++track.unmatchedOffs;
            } else {
                // Notes are stored when they end, so the list is ordered by end tick, not by
                // start.
                track.notes.push_back({channel, key.second, it->second, static_cast<int>(tick)});
                sounding.erase(it);
            }
        }
    }
    if (!ended) return error = "track without end-of-track", false;
    // Includes the delta before the end-of-track event, so a closing rest counts towards the
    // length.
    track.endTick = static_cast<int>(tick);
    track.hangingNotes += static_cast<int>(sounding.size());
    return true;
}

}  // namespace

bool ReadSmf(const std::string& bytes, SmfFile& out, std::string& error) {
    // The header takes 14 bytes: the tag, a four-byte length of 6, and three two-byte fields. The
    // size test comes first so that Be stays inside the string.
    if (bytes.size() < 14 || bytes.compare(0, 4, "MThd") != 0 || Be(bytes, 4, 4) != 6) return error = "no MThd", false;
    out.format = static_cast<int>(Be(bytes, 8, 2));
    const uint32_t count = Be(bytes, 10, 2);
    out.division = static_cast<int>(Be(bytes, 12, 2));
    size_t pos = 14;
    for (uint32_t t = 0; t < count; ++t) {
        if (pos + 8 > bytes.size() || bytes.compare(pos, 4, "MTrk") != 0) return error = "missing MTrk", false;
        const uint32_t len = Be(bytes, pos + 4, 4);
        if (pos + 8 + len > bytes.size()) return error = "track runs past the end", false;
        SmfTrack track;
        // The cursor covers this chunk's body alone, so a damaged event cannot read into the next
        // track.
        if (!ReadTrack(Bytes(bytes, pos + 8, pos + 8 + len), out, track, error)) return false;
        // Tracks are appended and out is not cleared first, so pass a fresh SmfFile. After a
        // failure it still holds the tracks read before the error.
        out.tracks.push_back(track);
        pos += 8 + len;
    }
    if (pos != bytes.size()) return error = "bytes after the last track", false;
    return true;
}
