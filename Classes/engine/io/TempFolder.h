#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// A fresh folder that goes, with all that is in it, when this object does.
class TempFolder {
public:
    // Throws std::runtime_error.
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const { return folder; }
    // Makes the folders on the way, and returns the file's full path.
    std::filesystem::path write(const std::filesystem::path& name, std::string_view content) const;

private:
    std::filesystem::path folder;
};

} // namespace engine
