// The file reader: whole files read as bytes into memory, read back by
// handle. No text conversion happens here (script files are Shift_JIS).
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "platform/internal.h"

namespace platform::detail {
namespace {

// Each file is loaded whole into memory when opened, and a later call finds its bytes and read
// position through an integer handle in one shared table. Reading calls move that position
// forward, so line, character, formatted and word reads can be mixed on one handle and each
// continues where the last stopped. The disk is touched only during the open. Closing a handle, or
// releasing them all, frees the bytes. Nothing here locks the table.
struct OpenFile {
    std::vector<unsigned char> bytes;
    std::size_t pos = 0;
};

struct FileState {
    std::unordered_map<int, OpenFile> files;
    int nextHandle = 1;  // 0 means failure
};

FileState& TheFiles() {
    static FileState state;
    return state;
}

// The pointer leads into the table itself, so it is good only until that handle is closed or all
// files are released. Opening other files does not move it.
OpenFile* Find(int handle) {
    auto it = TheFiles().files.find(handle);
    return it == TheFiles().files.end() ? nullptr : &it->second;
}

bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void SkipBlanks(OpenFile& f) {
    while (f.pos < f.bytes.size() && IsBlank(f.bytes[f.pos])) ++f.pos;
}

bool AtEnd(const OpenFile& f) { return f.pos >= f.bytes.size(); }

// Reads an optionally signed decimal number; false when there is none.
bool ReadNumber(OpenFile& f, int& out) {
    // Works on a copy of the position, so a failed read consumes nothing: on "-x" the position
    // stays at the minus sign.
    std::size_t p = f.pos;
    bool negative = false;
    if (p < f.bytes.size() && (f.bytes[p] == '-' || f.bytes[p] == '+')) negative = f.bytes[p++] == '-';
    std::size_t digitsStart = p;
    long long value = 0;
    while (p < f.bytes.size() && std::isdigit(f.bytes[p])) {
        // Once the value reaches ten billion, further digits are consumed but no longer counted,
        // which keeps the 64-bit sum from overflowing. A shorter number such as 4294967295 is held
        // exactly and then becomes -1.
        if (value < 10000000000LL) value = value * 10 + (f.bytes[p] - '0');
        ++p;
    }
    if (p == digitsStart) return false;
    f.pos = p;
    if (negative) value = -value;
    // Out-of-range numbers wrap as 32-bit ints would.
    out = static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
    return true;
}

}  // namespace

// When the open fails, out is left as it was; after a read error it holds the part read so far.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    out.clear();
    unsigned char chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.insert(out.end(), chunk, chunk + n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

void ReleaseFiles() { TheFiles().files.clear(); }
int OpenFileCount() { return static_cast<int>(TheFiles().files.size()); }

}  // namespace platform::detail

using namespace platform::detail;

int FileRead_open(const char* path, int) {
    if (!path || !*path) return 0;
    OpenFile file;
    // An empty file still opens and gets a handle; its first read reports the end.
    if (!ReadWholeFile(NativePath(path), file.bytes)) return 0;
    int handle = TheFiles().nextHandle++;
    if (TheFiles().nextHandle <= 0) TheFiles().nextHandle = 1;
    TheFiles().files[handle] = std::move(file);
    return handle;
}

int FileRead_close(int handle) { return TheFiles().files.erase(handle) ? 0 : -1; }

// Keeps the newline in the buffer and counts it in the result. A line longer than size - 1 bytes
// is returned in pieces by successive calls.
int FileRead_gets(char* buffer, int size, int handle) {
    OpenFile* f = Find(handle);
    if (!f || !buffer || size <= 0) return -1;
    if (AtEnd(*f)) {
        buffer[0] = '\0';
        return -1;
    }
    int length = 0;
    while (length < size - 1 && !AtEnd(*f)) {
        char c = static_cast<char>(f->bytes[f->pos++]);
        buffer[length++] = c;
        if (c == '\n') break;
    }
    buffer[length] = '\0';
    return length;
}

int FileRead_getc(int handle) {
    OpenFile* f = Find(handle);
    if (!f || AtEnd(*f)) return -1;
    // The bytes are unsigned, so 0xFF comes back as 255 and cannot be mistaken for the -1 of the
    // end.
    return f->bytes[f->pos++];
}

// Returns the number of values stored, or -1 if the data ran out before the first one. With
// "%d,%d" on "12,x" it stores 12, passes the comma, stops at x and returns 1.
int FileRead_scanf(int handle, const char* format, ...) {
    OpenFile* f = Find(handle);
    if (!f || !format) return -1;
    va_list args;
    va_start(args, format);
    int stored = 0;
    bool inputFailure = false;  // the end came before a conversion
    for (const char* p = format; *p;) {
        if (IsBlank(static_cast<unsigned char>(*p))) {
            SkipBlanks(*f);
            ++p;
            continue;
        }
        if (*p != '%' || p[1] == '%') {
            char literal = *p == '%' ? '%' : *p;
            p += *p == '%' ? 2 : 1;
            if (AtEnd(*f)) {
                inputFailure = stored == 0;
                break;
            }
            // The cast matters for bytes above 127, which would be negative where char is signed
            // and never match.
            if (f->bytes[f->pos] != static_cast<unsigned char>(literal)) break;
            ++f->pos;
            continue;
        }
        ++p;
        int width = 0;
        while (std::isdigit(static_cast<unsigned char>(*p))) width = width * 10 + (*p++ - '0');
        char conversion = *p ? *p++ : '\0';
        SkipBlanks(*f);
        if (AtEnd(*f)) {
            inputFailure = stored == 0;
            break;
        }
        if (conversion == 'd') {
            int value;
            if (!ReadNumber(*f, value)) break;
            *va_arg(args, int*) = value;
            ++stored;
        } else if (conversion == 's' && width > 0) {
            // The caller's buffer needs width + 1 bytes, for the terminator.
            char* out = va_arg(args, char*);
            int length = 0;
            while (length < width && !AtEnd(*f) && !IsBlank(f->bytes[f->pos]))
                out[length++] = static_cast<char>(f->bytes[f->pos++]);
            out[length] = '\0';
            ++stored;
        } else {
            break;  // an unsupported conversion, or %s without the required width
        }
    }
    va_end(args);
    return inputFailure ? -1 : stored;
}

// A word that does not fit is still consumed to its end, so the next call starts at the following
// word. With size 4, "abcdef" leaves "abc" in the buffer and returns -1; 0 means no word was left.
int FileRead_word(int handle, char* buffer, std::size_t size) {
    OpenFile* f = Find(handle);
    if (!f || !buffer || size == 0) return 0;
    SkipBlanks(*f);
    std::size_t length = 0;
    bool tooLong = false;
    while (!AtEnd(*f) && !IsBlank(f->bytes[f->pos])) {
        if (length + 1 < size)
            buffer[length++] = static_cast<char>(f->bytes[f->pos]);
        else
            tooLong = true;
        ++f->pos;
    }
    buffer[length] = '\0';
    if (tooLong) return -1;
    return static_cast<int>(length);
}

long FileRead_tell(int handle) {
    OpenFile* f = Find(handle);
    return f ? static_cast<long>(f->pos) : -1;
}

int FileRead_seek(int handle, long offset, int origin) {
    OpenFile* f = Find(handle);
    if (!f) return -1;
    long base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? static_cast<long>(f->pos)
                                       : origin == SEEK_END ? static_cast<long>(f->bytes.size())
                                                            : -1;
    if (base < 0) return -1;
    long target = base + offset;
    // The position just past the last byte is allowed; a refused seek leaves the old position.
    if (target < 0 || target > static_cast<long>(f->bytes.size())) return -1;
    f->pos = static_cast<std::size_t>(target);
    return 0;
}

// Trailing blanks count as the end, though the position does not move, so a character read may
// still succeed afterwards. An unknown handle also reports the end, which stops a loop that waits
// for it.
int FileRead_eof(int handle) {
    OpenFile* f = Find(handle);
    if (!f) return 1;
    for (std::size_t p = f->pos; p < f->bytes.size(); ++p)
        if (!IsBlank(f->bytes[p])) return 0;
    return 1;
}
