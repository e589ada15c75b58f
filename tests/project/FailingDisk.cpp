// Preloaded into a game to make its data folder fail as a full or broken disk would.
//
// Every write and fsync of a file in FAILING_DISK_FOLDER, and every rename into it, is counted from one. The one
// numbered FAILING_DISK_AT fails, as a full disk makes it (ENOSPC, or EIO from fsync), and with FAILING_DISK_ONWARD=1
// every one after it too. Nothing fails without FAILING_DISK_AT, which tells how many there were. FAILING_DISK_JOURNAL,
// a file, receives a line for each:
//   write|fsync|rename <number> ok|failed <path>
// and after each rename that succeeded a line "whole <path> <hash>", the FNV-1a hash of what the file then holds, so
// that a test can tell whether the file it finds at the end is the last one that was completely written. A file that
// is renamed although a write or fsync of it failed, and was not deleted since, gets "broken <path>" instead.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace {

struct Disk {
    std::string folder = std::getenv("FAILING_DISK_FOLDER") ? std::getenv("FAILING_DISK_FOLDER") : "";
    long failAt = std::getenv("FAILING_DISK_AT") ? std::atol(std::getenv("FAILING_DISK_AT")) : 0;
    bool onward = std::getenv("FAILING_DISK_ONWARD") && std::string(std::getenv("FAILING_DISK_ONWARD")) == "1";
    FILE* journal = nullptr;
    long count = 0;
    std::set<std::string> failed;
    std::recursive_mutex mutex;

    Disk()
    {
        if (const char* path = std::getenv("FAILING_DISK_JOURNAL"))
            journal = std::fopen(path, "ae");
    }
};

Disk& disk()
{
    static Disk instance;
    return instance;
}

// Whether the resolved path lies in the failing folder.
bool inFolder(const std::string& path)
{
    const std::string& folder = disk().folder;
    return !folder.empty() && path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

std::string pathOf(int file)
{
    char link[64];
    char target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", file);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    return length > 0 ? std::string(target, length) : std::string();
}

// The resolved path of a file that need not exist yet.
std::string resolved(const char* path)
{
    std::string text = path;
    const std::size_t slash = text.rfind('/');
    char folder[PATH_MAX];
    if (!realpath(slash == std::string::npos ? "." : slash == 0 ? "/" : text.substr(0, slash).c_str(), folder))
        return text;
    return std::string(folder) + "/" + (slash == std::string::npos ? text : text.substr(slash + 1));
}

uint64_t hashOf(const std::string& path)
{
    uint64_t hash = 14695981039346656037ULL;
    if (FILE* file = std::fopen(path.c_str(), "rbe")) {
        for (int byte; (byte = std::fgetc(file)) != EOF;)
            hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
        std::fclose(file);
    }
    return hash;
}

// Counts one operation on the path and journals it. When it is to fail, sets errno and says so.
bool failsHere(const char* operation, const std::string& path, int error)
{
    Disk& state = disk();
    const std::scoped_lock lock(state.mutex);
    const long number = ++state.count;
    const bool fails = state.failAt > 0 && (number == state.failAt || (state.onward && number > state.failAt));
    if (fails) {
        state.failed.insert(path);
        errno = error;
    }
    if (state.journal) {
        std::fprintf(state.journal, "%s %ld %s %s\n", operation, number, fails ? "failed" : "ok", path.c_str());
        std::fflush(state.journal);
    }
    return fails;
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" ssize_t write(int file, const void* bytes, size_t size)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    // The log's many lines need no look at the file's path.
    if (file <= STDERR_FILENO)
        return real(file, bytes, size);
    const std::string path = pathOf(file);
    if (!inFolder(path))
        return real(file, bytes, size);
    return failsHere("write", path, ENOSPC) ? -1 : real(file, bytes, size);
}

extern "C" int fsync(int file)
{
    static const auto real = next<int (*)(int)>("fsync");
    const std::string path = pathOf(file);
    if (!inFolder(path))
        return real(file);
    return failsHere("fsync", path, EIO) ? -1 : real(file);
}

extern "C" int rename(const char* from, const char* to)
{
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    const std::string path = resolved(to);
    if (!inFolder(path))
        return real(from, to);
    if (failsHere("rename", path, ENOSPC))
        return -1;
    const std::scoped_lock lock(disk().mutex);
    const bool broken = disk().failed.erase(resolved(from)) > 0;
    const int result = real(from, to);
    if (result == 0 && disk().journal) {
        if (broken)
            std::fprintf(disk().journal, "broken %s\n", path.c_str());
        else
            std::fprintf(disk().journal, "whole %s %" PRIu64 "\n", path.c_str(), hashOf(path));
        std::fflush(disk().journal);
    }
    return result;
}

extern "C" int unlink(const char* path)
{
    static const auto real = next<int (*)(const char*)>("unlink");
    {
        const std::scoped_lock lock(disk().mutex);
        disk().failed.erase(resolved(path));
    }
    return real(path);
}
