#include "mp3_encode.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <vector>

extern char** environ;

bool EncodeMp3(const std::string& wavPath, const std::string& mp3Path) {
    // Constant bit rate, mono, no ID3 or ReplayGain work: the same input gives
    // the same bytes with the same lame version.
    std::vector<std::string> args = {"lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "96", "-q", "2",
                                     wavPath, mp3Path};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int err = posix_spawnp(&pid, "lame", nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        std::fprintf(stderr, "%s: cannot run lame: %s\n", mp3Path.c_str(), std::strerror(err));
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: lame failed\n", mp3Path.c_str());
        return false;
    }
    return true;
}
