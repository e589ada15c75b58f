#pragma once

#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Finds assets and knows the writable folder. A name is tried under each search path in order, then under the asset
// root; an absolute path stands for itself. A miss is silent. Any thread.
//
// What must survive is written with writeFileAtomically (AtomicFile.h).
class Files {
public:
    // "assets" beside the running program.
    static std::string defaultAssetRoot();

    // "dunewild" among the user's data.
    static std::string userDataFolder();

    void setAssetRoot(const std::string& folder);
    const std::string& getAssetRoot() const { return assetRoot; }
    // Relative to the asset root, or absolute.
    void addSearchPath(const std::string& folder, bool inFront = false);

    // Creates the folder. The path that is kept ends in "/".
    bool setWritablePath(const std::string& folder);
    const std::string& getWritablePath() const { return writablePath; }

    // The full path of a file, or the empty text.
    std::string resolve(const std::string& name) const;
    bool exists(const std::string& name) const { return !resolve(name).empty(); }
    // Empty for a missing file.
    std::string read(const std::string& name) const;

    // The names of the entries, files and folders alike, of the first folder that matches, sorted.
    std::vector<std::string> list(const std::string& folder) const;
    bool isFolder(const std::string& folder) const;

    // These take full paths.
    static bool createFolder(const std::string& path);
    static bool rename(const std::string& from, const std::string& to);
    // A file, or a folder with all that is in it.
    static bool remove(const std::string& path);

    // Loaders note what they were asked for in earnest and could not load, so that tools can insist on whole assets.
    void noteMissingAsset(const std::string& name);
    std::vector<std::string> getMissingAssets() const;

private:
    std::string findFolder(const std::string& folder) const;

    std::string assetRoot = defaultAssetRoot();
    std::vector<std::string> searchPaths;
    std::string writablePath;

    mutable std::mutex mutex;
    mutable std::unordered_map<std::string, std::string> resolved;
    std::set<std::string> missingAssets;
};

Files& files();

} // namespace engine
