/*
 * Turns asset names into full paths by trying folders in order, and wraps a few file-system
 * operations so that they report failure by their result. Found paths are kept in `resolved`,
 * which is cleared when the asset root or the search paths change. The mutex is not recursive, and
 * resolve and findFolder lock it themselves, so neither may be called while it is held.
 */
#include "engine/io/Files.h"

#include "engine/io/AtomicFile.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace engine {
namespace {

template <class Test>
std::string search(const fs::path& root, const std::vector<std::string>& folders, const fs::path& name, Test accepts)
{
    if (name.is_relative()) {
        for (const std::string& folder : folders) {
            // Joining with an absolute path drops what stands before it: root "/a", folder "b" and
            // name "c.png" give "/a/b/c.png", but folder "/m" gives "/m/c.png".
            if (const fs::path path = root / folder / name; accepts(path))
                return path;
        }
    }
    const fs::path path = root / name;
    return accepts(path) ? path : "";
}

} // namespace

Files& files()
{
    static auto& instance = *new Files;
    return instance;
}

std::string Files::defaultAssetRoot()
{
    std::error_code error;
    // If the link cannot be read, the path is empty and the result is the relative "assets".
    return fs::read_symlink("/proc/self/exe", error).parent_path() / "assets";
}

std::string Files::userDataFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty XDG_DATA_HOME counts as unset. Without HOME as well, the result is
    // "./.local/share/dunewild".
    return (data && *data ? fs::path(data) : fs::path(home ? home : ".") / ".local/share") / "dunewild";
}

void Files::setAssetRoot(const std::string& folder)
{
    const std::scoped_lock lock(mutex);
    assetRoot = folder;
    resolved.clear();
}

void Files::addSearchPath(const std::string& folder, bool inFront)
{
    const std::scoped_lock lock(mutex);
    // A folder that is already listed keeps its place, even when asked for in front.
    if (std::ranges::count(searchPaths, folder) == 0)
        searchPaths.insert(inFront ? searchPaths.begin() : searchPaths.end(), folder);
    resolved.clear();
}

bool Files::setWritablePath(const std::string& folder)
{
    std::error_code error;
    writablePath = fs::absolute(folder, error) / "";
    return createFolder(writablePath);
}

// A miss is not remembered, so a file that appears later is still found.
std::string Files::resolve(const std::string& name) const
{
    const std::scoped_lock lock(mutex);
    if (const auto known = resolved.find(name); known != resolved.end())
        return known->second;
    std::string path = search(assetRoot, searchPaths, name, [](const fs::path& candidate) {
        std::error_code error;
        return fs::is_regular_file(candidate, error);
    });
    // Assets stay put; files with a path of their own come and go.
    if (!path.empty() && path != name)
        resolved.emplace(name, path);
    return path;
}

std::string Files::read(const std::string& name) const
{
    return readFile(resolve(name)).value_or("");
}

std::string Files::findFolder(const std::string& folder) const
{
    const std::scoped_lock lock(mutex);
    return search(assetRoot, searchPaths, folder, [](const fs::path& candidate) {
        std::error_code error;
        return fs::is_directory(candidate, error);
    });
}

bool Files::isFolder(const std::string& folder) const
{
    return !findFolder(folder).empty();
}

std::vector<std::string> Files::list(const std::string& folder) const
{
    std::vector<std::string> names;
    std::error_code error;
    // A folder that is not found gives an empty path; the iterator then equals the end and the
    // list stays empty.
    for (fs::directory_iterator entry(findFolder(folder), error), end; entry != end; entry.increment(error))
        names.push_back(entry->path().filename());
    std::ranges::sort(names);
    return names;
}

bool Files::createFolder(const std::string& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    // Asked separately, because create_directories returns false for a folder that already exists.
    return fs::is_directory(path, error);
}

bool Files::rename(const std::string& from, const std::string& to)
{
    std::error_code error;
    fs::rename(from, to, error);
    return !error;
}

bool Files::remove(const std::string& path)
{
    std::error_code error;
    // Zero means there was nothing to remove, which counts as failure. On an error the count is
    // the largest value, hence the second test.
    return fs::remove_all(path, error) > 0 && !error;
}

void Files::noteMissingAsset(const std::string& name)
{
    const std::scoped_lock lock(mutex);
    if (!name.empty())
        missingAssets.insert(name);
}

std::vector<std::string> Files::getMissingAssets() const
{
    const std::scoped_lock lock(mutex);
    return {missingAssets.begin(), missingAssets.end()};
}

} // namespace engine
