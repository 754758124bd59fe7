// Preloaded into the runner by the save tests: counts the file operations of
// one save (opens for writing of the named file and its temporary, its
// writes, syncs, closes and renames, and the directory sync after them) and
// fails or ends the process at the Nth. Set by the environment:
//   VANTREL_FAULT_FILE  part of the saved file's path, e.g. "rank.dat"
//   VANTREL_FAULT_AT    the operation to fault, from 1
//   VANTREL_FAULT_MODE  "exit" ends the process (status 99) before the
//                       operation; "fail" makes it fail with EIO
// A fired fault is reported on standard error as "fault: <op> <before|after> rename".
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

struct Shim {
    const char* file = std::getenv("VANTREL_FAULT_FILE");
    long at = std::getenv("VANTREL_FAULT_AT") ? std::atol(std::getenv("VANTREL_FAULT_AT")) : 0;
    bool exitMode = std::getenv("VANTREL_FAULT_MODE") && std::strcmp(std::getenv("VANTREL_FAULT_MODE"), "exit") == 0;
    long count = 0;
    bool renamed = false;
    std::set<int> fds;  // descriptors of the save being watched
};

Shim& State() {
    static Shim shim;
    return shim;
}

bool Watched(const char* path) { return State().file && path && std::strstr(path, State().file); }

// True when this operation is the one to fail; never returns for "exit".
bool Fault(const char* op) {
    Shim& s = State();
    if (++s.count != s.at) return false;
    char line[96];
    const int n = std::snprintf(line, sizeof line, "fault: %s %s rename\n", op, s.renamed ? "after" : "before");
    if (n > 0) (void)!::write(2, line, static_cast<std::size_t>(n));
    if (s.exitMode) _exit(99);
    return true;
}

template <class F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

int OpenCommon(const char* op, int dirfd, const char* path, int flags, mode_t mode) {
    static auto real = Next<int (*)(int, const char*, int, ...)>("openat");
    const bool writing = (flags & (O_WRONLY | O_RDWR)) != 0;
    // The directory sync comes after the watched rename.
    const bool watched = (writing && Watched(path)) || ((flags & O_DIRECTORY) && State().renamed);
    if (watched && Fault(op)) {
        errno = EIO;
        return -1;
    }
    const int fd = real(dirfd, path, flags, mode);
    if (watched && fd >= 0) State().fds.insert(fd);
    return fd;
}

bool WatchedFd(int fd) { return State().fds.count(fd) != 0; }

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & O_CREAT) ? static_cast<mode_t>(va_arg(args, int)) : 0;
    va_end(args);
    return OpenCommon("open", AT_FDCWD, path, flags, mode);
}
int open64(const char* path, int flags, ...) __attribute__((alias("open")));

ssize_t write(int fd, const void* buffer, size_t size) {
    static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (WatchedFd(fd) && Fault("write")) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, size);
}

int fsync(int fd) {
    static auto real = Next<int (*)(int)>("fsync");
    if (WatchedFd(fd) && Fault("fsync")) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

int close(int fd) {
    static auto real = Next<int (*)(int)>("close");
    if (WatchedFd(fd)) {
        State().fds.erase(fd);
        if (Fault("close")) {
            real(fd);  // the descriptor is gone either way, as after a failed close(2)
            errno = EIO;
            return -1;
        }
    }
    return real(fd);
}

int rename(const char* from, const char* to) {
    static auto real = Next<int (*)(const char*, const char*)>("rename");
    if (Watched(from) || Watched(to)) {
        if (Fault("rename")) {
            errno = EIO;
            return -1;
        }
        const int result = real(from, to);
        if (result == 0) State().renamed = true;
        return result;
    }
    return real(from, to);
}

}  // extern "C"
