/*
 * Writes a file by filling a sibling with ".tmp" added to its name, flushing that to disk,
 * renaming it over the target and then syncing the folder. The order matters: renamed before the
 * fsync, the target could hold incomplete data after a crash. Reading is separate and takes no
 * lock.
 */
#include "engine/io/AtomicFile.h"

#include "engine/io/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

bool writeAll(int file, std::string_view bytes)
{
    while (!bytes.empty()) {
        // May take only part: of 10 bytes with 4 written, 6 remain for the next round. An
        // interrupted call drops nothing and is tried again.
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return false;
        if (written > 0)
            bytes.remove_prefix(written);
    }
    return true;
}

bool writeDurably(const std::filesystem::path& path, std::string_view bytes)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    const bool written = writeAll(file, bytes) && fsync(file) == 0;
    // The close stands first, so that the descriptor is released after a failed write too.
    return close(file) == 0 && written;
}

// Makes the rename itself durable. The file is whole either way, so a failure is no error.
void syncFolder(const std::filesystem::path& folder)
{
    const int handle = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    fsync(handle);
    close(handle);
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    // The temporary name is fixed, so that killed runs leave no litter; hence one writer at a time.
    static std::mutex mutex;
    const std::scoped_lock lock(mutex);

    // In the same folder as the target, since a rename cannot cross file systems.
    const std::filesystem::path temporary = path.string() + ".tmp";
    if (!writeDurably(temporary, bytes) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        log("Could not write %s: %s", path.c_str(), std::generic_category().message(errno).c_str());
        unlink(temporary.c_str());
        return false;
    }
    syncFolder(path.parent_path());
    return true;
}

std::optional<std::string> readFile(const std::filesystem::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file)
        return std::nullopt;
    std::optional<std::string> bytes;
    struct stat status {};
    if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.emplace(status.st_size, '\0');
        // Cut to what was really read, in case the file shrank after fstat.
        bytes->resize(std::fread(bytes->data(), 1, bytes->size(), file));
        if (std::ferror(file))
            bytes.reset();
    }
    std::fclose(file);
    return bytes;
}

} // namespace engine
