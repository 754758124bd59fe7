// The replay file: a header of little-endian numbers, then the frames packed
// with zlib. A frame is its duration, its ended waits, and the key codes whose
// state changed since the frame before it (most frames change none).
#include "core/replay.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/frame.h"

namespace {

// Turns a finished run into the bytes of a replay file and back, and computes the fingerprint that
// ties a replay to its game data. EncodeReplay writes fields by position with no tags, and
// DecodeReplay reads them in the same order, so a change to one side needs the same change to the
// other. The frames go through PackFrames and UnpackFrames as differences from the frame before,
// so they can only be read from the first one on. ReadReplayFile joins the parts: it loads a file
// and decodes it against the fingerprint of the present data.
constexpr char kMagic[4] = {'V', 'R', 'P', 'L'};
// Raise this whenever the layout changes: the reader takes this number alone, refusing a higher
// one as NewerFormat and a lower one as Damaged.
constexpr std::uint32_t kFormat = 1;
// Ten hours of frames; a longer frame list is not a replay this game made.
constexpr std::uint32_t kMaxRawBytes = 32u << 20;
// zlib packs at most about 1032 bytes into one, so a file cannot make the
// reader set aside more than that for its frames.
constexpr std::uint64_t kMaxPackingRatio = 1032;
// Dividing the raw size by this bounds the frame count a header may claim: 400 raw bytes hold at
// most 100 frames.
constexpr std::size_t kMinFrameBytes = 4;  // duration, waits, a 2-byte change count

// Shifting writes the low byte first whatever the machine's own byte order: 0x01020304 becomes 04
// 03 02 01.
void Put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A reading position over bytes it does not own, which must outlive it. A getter that runs out
// returns false and leaves its value unset, perhaps with some bytes already consumed, so callers
// give up at the first false.
class Bytes {
public:
    explicit Bytes(std::string_view bytes) : bytes_(bytes) {}
    bool Get8(std::uint32_t& value) {
        if (pos_ >= bytes_.size()) return false;
        // Without the unsigned step a byte such as 0xFF could be sign-extended to 0xFFFFFFFF where
        // char is signed.
        value = static_cast<unsigned char>(bytes_[pos_++]);
        return true;
    }
    bool Get16(std::uint32_t& value) {
        std::uint32_t low, high;
        if (!Get8(low) || !Get8(high)) return false;
        value = low | high << 8;
        return true;
    }
    bool Get32(std::uint32_t& value) {
        std::uint32_t low, high;
        if (!Get16(low) || !Get16(high)) return false;
        value = low | high << 16;
        return true;
    }
    // Negative numbers survive the trip through unsigned: a rank of -2 is stored as 0xFFFFFFFE and
    // comes back as -2.
    bool GetInt(int& value) {
        std::uint32_t raw;
        if (!Get32(raw)) return false;
        value = static_cast<int>(raw);
        return true;
    }
    std::size_t Left() const { return bytes_.size() - pos_; }
    std::string_view Rest() const { return bytes_.substr(pos_); }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

std::string PackFrames(const std::vector<ReplayFrame>& frames) {
    std::string raw;
    // The first frame is compared with a default ReplayFrame, the same start UnpackFrames uses;
    // the two must stay alike.
    ReplayFrame before;
    for (const ReplayFrame& frame : frames) {
        raw += static_cast<char>(frame.durationMs);
        raw += static_cast<char>(frame.waitsEnded);
        // The codes of the bits that differ, a word at a time: the result
        // screen packs a long run in the frame that opens it.
        std::string changed;
        // Clearing the lowest set bit each time yields the codes in ascending order. Bit 3 of word
        // 1 gives code 1 * 64 + 3 = 67.
        for (int word = 0; word < 4; ++word)
            for (std::uint64_t diff = frame.held[word] ^ before.held[word]; diff != 0; diff &= diff - 1)
                changed += static_cast<char>(word * 64 + std::countr_zero(diff));
        // The count takes two bytes because all 256 keys may change at once: 256 is stored as 0,
        // 1.
        raw += static_cast<char>(changed.size() & 0xFF);
        raw += static_cast<char>(changed.size() >> 8);
        raw += changed;
        before = frame;
    }
    return raw;
}

bool UnpackFrames(std::string_view raw, std::uint32_t count, std::vector<ReplayFrame>& frames) {
    Bytes in(raw);
    // One frame is carried through the whole loop: duration and waits are replaced each time,
    // while held keeps its bits until a change code flips them.
    ReplayFrame frame;
    frames.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t duration, waits, changes;
        if (!in.Get8(duration) || !in.Get8(waits) || !in.Get16(changes)) return false;
        // The comparison with the bytes left is what lets the loop below ignore the result of
        // Get8.
        if (duration >= static_cast<std::uint32_t>(kFrameStallMs) || changes > 256 || changes > in.Left()) return false;
        frame.durationMs = static_cast<std::uint8_t>(duration);
        frame.waitsEnded = static_cast<std::uint8_t>(waits);
        for (std::uint32_t c = 0; c < changes; ++c) {
            std::uint32_t code = 0;
            in.Get8(code);  // within the bytes left, checked above
            // Undoes the packing: code 67 flips bit 3 of word 1. A flip serves both press and
            // release, so no direction is stored.
            frame.held[code >> 6] ^= std::uint64_t{1} << (code & 63);
        }
        frames.push_back(frame);
    }
    return in.Left() == 0;  // nothing may follow the last frame
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

const char* ReplayErrorText(ReplayError error) {
    switch (error) {
        case ReplayError::None: return "";
        case ReplayError::Unreadable: return "cannot be read";
        case ReplayError::NotAReplay: return "not a replay file";
        case ReplayError::NewerFormat: return "made by a newer version of the game";
        case ReplayError::OtherData: return "made with other game data: it would not play the same";
        case ReplayError::Damaged: return "the replay file is damaged";
    }
    return "";
}

std::string EncodeReplay(const Replay& replay) {
    const std::string raw = PackFrames(replay.frames);
    // Goes in as the worst-case room and comes out of compress2 as the size really used, to which
    // the buffer is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);

    // The length is given because kMagic has no terminating zero.
    std::string out(kMagic, sizeof kMagic);
    Put32(out, kFormat);
    Put32(out, static_cast<std::uint32_t>(replay.dataFingerprint));
    Put32(out, static_cast<std::uint32_t>(replay.dataFingerprint >> 32));
    const DateData& d = replay.date;
    for (int value : {d.Year, d.Mon, d.Day, d.Hour, d.Min, d.Sec, replay.seed, replay.storySkip,
                      replay.startedProcessed ? 1 : 0, replay.difficulty, replay.player, replay.friendChara, replay.rank,
                      replay.rankSaved ? 1 : 0, replay.playTime})
        Put32(out, static_cast<std::uint32_t>(value));
    Put32(out, static_cast<std::uint32_t>(replay.frames.size()));
    Put32(out, static_cast<std::uint32_t>(raw.size()));
    Put32(out, static_cast<std::uint32_t>(packed.size()));
    return out + packed;
}

ReplayRead DecodeReplay(std::string_view bytes, std::uint64_t fingerprint) {
    ReplayRead read;
    // Empties the replay before returning, so a refused file hands back no half-read fields or
    // frames.
    auto refuse = [&](ReplayError error) {
        read.error = error;
        read.replay = Replay{};
        return read;
    };
    if (bytes.size() < sizeof kMagic || !std::equal(kMagic, kMagic + sizeof kMagic, bytes.begin()))
        return refuse(ReplayError::NotAReplay);
    Bytes in(bytes.substr(sizeof kMagic));
    std::uint32_t format, low, high;
    if (!in.Get32(format)) return refuse(ReplayError::Damaged);
    // Tested before any later field is read, since a newer format may lay them out differently.
    if (format > kFormat) return refuse(ReplayError::NewerFormat);
    if (format != kFormat || !in.Get32(low) || !in.Get32(high)) return refuse(ReplayError::Damaged);
    Replay& r = read.replay;
    r.dataFingerprint = std::uint64_t{high} << 32 | low;
    if (r.dataFingerprint != fingerprint) return refuse(ReplayError::OtherData);

    DateData& d = r.date;
    // Read as ints so that the range check below can refuse a 2, which a bool would hide.
    int rankSaved = 0, startedProcessed = 0;
    std::uint32_t frameCount, rawSize, packedSize;
    for (int* value : {&d.Year, &d.Mon, &d.Day, &d.Hour, &d.Min, &d.Sec, &r.seed, &r.storySkip, &startedProcessed,
                       &r.difficulty, &r.player, &r.friendChara, &r.rank, &rankSaved, &r.playTime})
        if (!in.GetInt(*value)) return refuse(ReplayError::Damaged);
    if (!in.Get32(frameCount) || !in.Get32(rawSize) || !in.Get32(packedSize)) return refuse(ReplayError::Damaged);
    r.rankSaved = rankSaved == 1;
    r.startedProcessed = startedProcessed == 1;
    // Both ends of each range are allowed.
    const bool choicesValid = InRange(r.difficulty, 2, 3) && InRange(r.player, 0, 1) && InRange(r.friendChara, 0, 2) &&
                              InRange(r.storySkip, 0, 1) && InRange(startedProcessed, 0, 1) && InRange(rankSaved, 0, 1) && InRange(r.rank, -2, 10);
    // The lengths are checked against each other and the file before anything is unpacked.
    if (!choicesValid || rawSize > kMaxRawBytes || frameCount > rawSize / kMinFrameBytes || packedSize != in.Left() ||
        rawSize > packedSize * kMaxPackingRatio + 64)
        return refuse(ReplayError::Damaged);

    // The size is bounded by now, so a tiny file cannot claim a huge buffer: 100 packed bytes
    // allow at most 100 * 1032 + 64 = 103264.
    std::string raw(rawSize, '\0');
    // Holds the room on entry and the bytes written on return; frames that unpack to fewer bytes
    // than the header says are refused too.
    uLongf unpacked = rawSize;
    const std::string_view packed = in.Rest();
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &unpacked, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        unpacked != rawSize || !UnpackFrames(raw, frameCount, r.frames))
        return refuse(ReplayError::Damaged);
    return read;
}

// An empty file opens well and is reported as NotAReplay, not Unreadable. The data files are read
// and hashed again on each call.
ReplayRead ReadReplayFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {ReplayError::Unreadable, {}};
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeReplay(bytes, DataFingerprint());
}

std::uint64_t DataFingerprint(const char* dataDir) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> files;
    const auto options = fs::directory_options::follow_directory_symlink | fs::directory_options::skip_permission_denied;
    // With the error_code forms a missing folder does not throw: the loop is skipped and the
    // result is 0.
    for (fs::recursive_directory_iterator it(dataDir, options, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        const std::string extension = path.extension().string();
        // Files with other extensions do not affect the fingerprint, so changing them leaves
        // replays playable.
        if ((extension == ".sin" || extension == ".txt") && fs::is_regular_file(path, error))
            files.push_back(fs::relative(path, dataDir, error));
    }
    if (files.empty()) return 0;
    // Directory order is unspecified and the hash depends on order, so the same data needs sorting
    // to give the same number.
    std::sort(files.begin(), files.end());
    // FNV-1a over each file's name and contents.
    std::uint64_t hash = 0xcbf29ce484222325u;
    auto mix = [&hash](std::string_view bytes) {
        for (unsigned char b : bytes) hash = (hash ^ b) * 0x100000001b3u;
    };
    for (const fs::path& file : files) {
        mix(file.generic_string());
        // The zero byte marks where the name ends, so that name "ab" with contents "c" differs
        // from "a" with "bc". Its length is explicit because a view made from "\0" alone would be
        // empty.
        mix(std::string_view("\0", 1));
        std::ifstream in(fs::path(dataDir) / file, std::ios::binary);
        const std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        mix(contents);
        mix(std::string_view("\0", 1));
    }
    return hash;
}
