// Playing lengths read from the sound and music files themselves, so that a
// silent platform (headless, or no audio device) reports sounds as playing
// for exactly as long as they would be heard.
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <climits>
#include <map>

#include "platform/internal.h"

namespace platform::detail {
namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t LE32(const Bytes& b, std::size_t p) {
    return b[p] | (b[p + 1] << 8) | (b[p + 2] << 16) | (static_cast<std::uint32_t>(b[p + 3]) << 24);
}
std::uint32_t BE32(const Bytes& b, std::size_t p) {
    return (static_cast<std::uint32_t>(b[p]) << 24) | (b[p + 1] << 16) | (b[p + 2] << 8) | b[p + 3];
}
unsigned BE16(const Bytes& b, std::size_t p) { return (b[p] << 8) | b[p + 1]; }

bool StartsWith(const Bytes& b, std::size_t p, const char* text) {
    std::size_t n = std::strlen(text);
    return p + n <= b.size() && std::memcmp(b.data() + p, text, n) == 0;
}

// Reads a MIDI variable-length number; false past the end.
bool VarLen(const Bytes& b, std::size_t& p, std::size_t end, std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
        if (p >= end) return false;
        unsigned char c = b[p++];
        out = (out << 7) | (c & 0x7F);
        if (!(c & 0x80)) return true;
    }
    return false;
}

// A length the clock cannot hold (past INT_MAX ms, about 24 days) is no
// length at all: the file is treated as unreadable rather than wrapping.
int MsOrUnknown(std::uint64_t ms) { return ms <= INT_MAX ? static_cast<int>(ms) : -1; }
int MsOrUnknown(double ms) { return ms >= 0 && ms <= INT_MAX ? static_cast<int>(ms) : -1; }

struct TempoChange {
    std::uint64_t tick;
    std::uint32_t microsecondsPerQuarter;
};

// Walks one track; returns its last tick and collects tempo changes.
bool WalkTrack(const Bytes& b, std::size_t p, std::size_t end, std::vector<TempoChange>& tempos,
               std::uint64_t& lastTick) {
    std::uint64_t tick = 0;
    unsigned char status = 0;
    while (p < end) {
        std::uint32_t delta;
        if (!VarLen(b, p, end, delta)) return false;
        tick += delta;
        if (p >= end) return false;
        unsigned char first = b[p];
        if (first == 0xFF) {
            if (p + 2 > end) return false;
            unsigned char type = b[p + 1];
            p += 2;
            std::uint32_t length;
            if (!VarLen(b, p, end, length) || p + length > end) return false;
            if (type == 0x51 && length == 3) tempos.push_back({tick, static_cast<std::uint32_t>((b[p] << 16) | (b[p + 1] << 8) | b[p + 2])});
            p += length;
            if (type == 0x2F) break;
        } else if (first == 0xF0 || first == 0xF7) {
            ++p;
            std::uint32_t length;
            if (!VarLen(b, p, end, length) || p + length > end) return false;
            p += length;
        } else {
            if (first & 0x80) {
                status = first;
                ++p;
            } else if (!status) {
                return false;  // running status with nothing to run on
            }
            unsigned kind = status & 0xF0;
            p += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        }
    }
    lastTick = tick;
    return true;
}

struct Mp3Header {
    int frameBytes = 0;
    int samples = 0;
    int rate = 0;
};

bool ParseMp3Header(const Bytes& b, std::size_t p, Mp3Header& h) {
    if (p + 4 > b.size() || b[p] != 0xFF || (b[p + 1] & 0xE0) != 0xE0) return false;
    int version = (b[p + 1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int layer = (b[p + 1] >> 1) & 3;    // 3 layer I, 2 layer II, 1 layer III
    int bitrateIndex = b[p + 2] >> 4, rateIndex = (b[p + 2] >> 2) & 3, padding = (b[p + 2] >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    static const int kBitrates[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG-1 layer I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG-1 layer II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG-1 layer III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG-2 layer I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG-2 layers II, III
    };
    static const int kRates[3] = {44100, 48000, 32000};
    bool mpeg1 = version == 3;
    int table = mpeg1 ? 3 - layer : (layer == 3 ? 3 : 4);
    int bitrate = kBitrates[table][bitrateIndex] * 1000;
    h.rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    if (layer == 3) {
        h.samples = 384;
        h.frameBytes = (12 * bitrate / h.rate + padding) * 4;
    } else {
        h.samples = (layer == 1 && !mpeg1) ? 576 : 1152;
        h.frameBytes = h.samples / 8 * bitrate / h.rate + padding;
    }
    return h.frameBytes > 4;
}

}  // namespace

int WavLengthMs(const Bytes& b) {
    if (!StartsWith(b, 0, "RIFF") || !StartsWith(b, 8, "WAVE")) return -1;
    std::uint32_t byteRate = 0;
    for (std::size_t p = 12; p + 8 <= b.size();) {
        std::uint32_t size = LE32(b, p + 4);
        if (StartsWith(b, p, "fmt ") && p + 20 <= b.size() && size >= 12) byteRate = LE32(b, p + 16);
        if (StartsWith(b, p, "data")) {
            if (byteRate == 0) return -1;
            std::uint64_t available = b.size() - (p + 8);
            std::uint64_t bytes = size < available ? size : available;  // a truncated file plays what it has
            return MsOrUnknown(bytes * 1000 / byteRate);
        }
        // In 64 bits: a size near 4 GiB must step past the end, not wrap to 0.
        std::uint64_t next = std::uint64_t{p} + 8 + size + (size & 1);
        if (next > b.size()) break;
        p = static_cast<std::size_t>(next);
    }
    return -1;
}

int Mp3LengthMs(const Bytes& b) {
    std::size_t p = 0;
    while (StartsWith(b, p, "ID3") && p + 10 <= b.size()) {
        std::size_t size = (b[p + 6] & 0x7F) << 21 | (b[p + 7] & 0x7F) << 14 | (b[p + 8] & 0x7F) << 7 | (b[p + 9] & 0x7F);
        p += 10 + size + ((b[p + 5] & 0x10) ? 10 : 0);
    }
    double seconds = 0;
    int frames = 0;
    while (p + 4 <= b.size()) {
        Mp3Header h;
        if (StartsWith(b, p, "TAG")) break;
        if (!ParseMp3Header(b, p, h)) {
            ++p;  // lost sync: search for the next frame
            continue;
        }
        seconds += static_cast<double>(h.samples) / h.rate;
        ++frames;
        p += static_cast<std::size_t>(h.frameBytes);
    }
    return frames ? MsOrUnknown(seconds * 1000) : -1;
}

int MidiLengthMs(const Bytes& b) {
    if (!StartsWith(b, 0, "MThd") || b.size() < 14) return -1;
    std::uint32_t headerLength = BE32(b, 4);
    unsigned tracks = BE16(b, 10), division = BE16(b, 12);
    if (division == 0) return -1;
    std::vector<TempoChange> tempos;
    std::uint64_t lastTick = 0;
    std::size_t p = 8 + headerLength;
    for (unsigned t = 0; t < tracks && p + 8 <= b.size(); ++t) {
        std::uint32_t length = BE32(b, p + 4);
        std::size_t start = p + 8, end = std::min<std::size_t>(start + length, b.size());
        if (StartsWith(b, p, "MTrk")) {
            std::uint64_t trackEnd = 0;
            if (!WalkTrack(b, start, end, tempos, trackEnd)) return -1;
            lastTick = std::max(lastTick, trackEnd);
        }
        p = start + length;
    }
    if (division & 0x8000) {  // SMPTE time: frames per second and ticks per frame
        int fps = -static_cast<signed char>(division >> 8);
        int perFrame = division & 0xFF;
        if (fps <= 0 || perFrame == 0) return -1;
        if (lastTick > UINT64_MAX / 1000) return -1;
        return MsOrUnknown(lastTick * 1000 / (static_cast<std::uint64_t>(fps) * perFrame));
    }
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TempoChange& a, const TempoChange& c) { return a.tick < c.tick; });
    double microseconds = 0;
    std::uint64_t tick = 0;
    std::uint32_t tempo = 500000;  // 120 beats a minute until the first change
    for (const TempoChange& change : tempos) {
        if (change.tick >= lastTick) break;
        microseconds += static_cast<double>(change.tick - tick) * tempo / division;
        tick = change.tick;
        tempo = change.microsecondsPerQuarter;
    }
    microseconds += static_cast<double>(lastTick - tick) * tempo / division;
    return MsOrUnknown(microseconds / 1000);
}

int OggLengthMs(const Bytes& b) {
    if (!StartsWith(b, 0, "OggS") || b.size() < 28) return -1;
    // The first packet names the codec and its sample rate.
    std::size_t packet = 27 + b[26];
    std::uint32_t rate = 0;
    std::uint64_t preSkip = 0;
    if (StartsWith(b, packet, "\x01vorbis") && packet + 16 <= b.size()) {
        rate = LE32(b, packet + 12);
    } else if (StartsWith(b, packet, "OpusHead") && packet + 12 <= b.size()) {
        rate = 48000;  // Opus positions always count 48 kHz samples
        preSkip = b[packet + 10] | (b[packet + 11] << 8);
    }
    if (rate == 0) return -1;
    // The last page's granule position is the stream's length in samples.
    for (std::size_t p = b.size() - 14; p > 0; --p) {
        if (!StartsWith(b, p, "OggS")) continue;
        std::uint64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = (granule << 8) | b[p + 6 + static_cast<std::size_t>(i)];
        if (granule == ~std::uint64_t{0}) continue;
        granule = granule > preSkip ? granule - preSkip : 0;
        // Past 2^54 samples the * 1000 would wrap; no playable file gets there.
        if (granule > UINT64_MAX / 1000) return -1;
        return MsOrUnknown(granule * 1000 / rate);
    }
    return -1;
}

int MediaLengthMs(const Bytes& bytes) {
    if (StartsWith(bytes, 0, "RIFF")) return WavLengthMs(bytes);
    if (StartsWith(bytes, 0, "MThd")) return MidiLengthMs(bytes);
    if (StartsWith(bytes, 0, "OggS")) return OggLengthMs(bytes);
    return Mp3LengthMs(bytes);
}

}  // namespace platform::detail
