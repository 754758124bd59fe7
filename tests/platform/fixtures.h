// Small media files written by the tests themselves into a temporary folder:
// PNG pictures, WAV sounds and standard MIDI files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless_backend.h"

namespace fixtures {

using Bytes = std::vector<unsigned char>;

// Builds PNG, WAV and MIDI files byte by byte in memory and gives tests a folder to write them to,
// so no media files need to be kept beside the tests. The Put functions append to a growing
// buffer, and the byte order matters: PNG and MIDI fields are big-endian, WAV fields and the block
// lengths inside the zlib stream little-endian. A test derives from Headless, builds bytes, passes
// them to dir.Write and hands the returned path to the loader.
inline void Put32BE(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}
inline void Put16LE(Bytes& out, unsigned v) {
    out.push_back(v & 255);
    out.push_back((v >> 8) & 255);
}
inline void Put32LE(Bytes& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

inline std::uint32_t Crc32(const unsigned char* data, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void PngChunk(Bytes& out, const char* type, const Bytes& data) {
    // The length counts the data alone, while the checksum covers the type and the data. An empty
    // chunk such as IEND thus has length 0 but still a checksum over four bytes.
    Put32BE(out, static_cast<std::uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32BE(out, Crc32(body.data(), body.size()));
}

// An RGBA picture; pixels are 0xAARRGGBB, row by row.
inline Bytes Png(int w, int h, const std::vector<std::uint32_t>& pixels) {
    Bytes raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < w; ++x) {
            // pixels must hold at least w * h entries, as the index is not checked. Alpha moves
            // from the top byte to the end: 0x80FF0000 is stored as FF 00 00 80.
            std::uint32_t p = pixels[static_cast<std::size_t>(y * w + x)];
            raw.insert(raw.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                   static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)});
        }
    }
    // zlib stream of stored (uncompressed) blocks.
    Bytes z = {0x78, 0x01};
    // A stored block holds at most 65535 bytes, so a 640 x 480 picture, 480 * (1 + 2560) = 1229280
    // bytes, takes 19 blocks. The pos == 0 test gives empty input its one final block.
    for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        bool last = pos + n >= raw.size();
        z.push_back(last ? 1 : 0);
        Put16LE(z, static_cast<unsigned>(n));
        Put16LE(z, static_cast<unsigned>(~n & 0xFFFF));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
        if (last) break;
    }
    // Adler-32 over the raw bytes, not over the block headers; it closes the zlib stream in
    // big-endian order.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32BE(z, (b << 16) | a);
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    Put32BE(header, static_cast<std::uint32_t>(w));
    Put32BE(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    PngChunk(png, "IHDR", header);
    PngChunk(png, "IDAT", z);
    PngChunk(png, "IEND", {});
    return png;
}

// 16-bit mono PCM of the given length, silent.
inline Bytes Wav(int rate, int ms) {
    // The product is formed in 32 bits before the division, so rate * 2 * ms must stay below 2^32.
    // For example, 22050 Hz for 100 ms gives 4410 bytes.
    std::uint32_t dataBytes = static_cast<std::uint32_t>(rate) * 2u * static_cast<std::uint32_t>(ms) / 1000u;
    Bytes out = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own eight bytes: 4 for WAVE, 24 for the format chunk and 8 for
    // the data header make 36.
    Put32LE(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32LE(out, 16);
    Put16LE(out, 1);  // PCM
    Put16LE(out, 1);  // mono
    Put32LE(out, static_cast<std::uint32_t>(rate));
    Put32LE(out, static_cast<std::uint32_t>(rate) * 2u);
    Put16LE(out, 2);
    Put16LE(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32LE(out, dataBytes);
    out.resize(out.size() + dataBytes, 0);
    return out;
}

inline void PutVarLen(Bytes& out, std::uint32_t v) {
    // Seven bits go in each byte, the last one without the high bit: 480 becomes 0x83 0x60, and 0
    // still gives one byte.
    Bytes tmp = {static_cast<unsigned char>(v & 0x7F)};
    while (v >>= 7) tmp.insert(tmp.begin(), static_cast<unsigned char>((v & 0x7F) | 0x80));
    out.insert(out.end(), tmp.begin(), tmp.end());
}

// A one-track MIDI file, 480 ticks per quarter note. Each event is (delta ticks, bytes).
inline Bytes Midi(const std::vector<std::pair<std::uint32_t, Bytes>>& events) {
    // The track is built first because its length stands before it. Nothing is appended after the
    // caller's events, an end-of-track event included.
    Bytes track;
    for (const auto& [delta, bytes] : events) {
        PutVarLen(track, delta);
        track.insert(track.end(), bytes.begin(), bytes.end());
    }
    Bytes out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 480 >> 8, 480 & 255, 'M', 'T', 'r', 'k'};
    Put32BE(out, static_cast<std::uint32_t>(track.size()));
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

inline Bytes Tempo(std::uint32_t microsecondsPerQuarter) {
    // Three bytes hold the tempo, so only the low 24 bits count: 500000 is written as 07 A1 20.
    return {0xFF, 0x51, 0x03, static_cast<unsigned char>(microsecondsPerQuarter >> 16),
            static_cast<unsigned char>(microsecondsPerQuarter >> 8), static_cast<unsigned char>(microsecondsPerQuarter)};
}

// A temporary folder of fixture files, removed with the fixture.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/vantrel-platform-XXXXXX";
        // mkdtemp fills in the X's of pattern in place. If it fails, files go straight into /tmp,
        // which the destructor must then leave standing.
        path_ = mkdtemp(pattern) ? pattern : "/tmp";
    }
    ~TempDir() {
        if (path_ != "/tmp") std::filesystem::remove_all(path_);
    }
    std::string Write(const std::string& name, const Bytes& bytes) const {
        std::string file = path_ + "/" + name;
        // Names may contain folders, such as "data/sub/a.txt". The path is returned even when the
        // file could not be opened, so a failure shows only when the test reads it.
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (f) {
            if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return file;
    }
    std::string Write(const std::string& name, const std::string& text) const {
        return Write(name, Bytes(text.begin(), text.end()));
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Each test starts from a fresh headless platform.
class Headless : public ::testing::Test {
protected:
    void SetUp() override { platform::StartHeadless(); }
    // googletest makes a new fixture object for each test, so no files carry over from one test to
    // the next.
    TempDir dir;
};

}  // namespace fixtures
