/*
 * Creates a uniquely named folder in the system's temporary directory and removes it on
 * destruction.
 */
#include "engine/io/TempFolder.h"

#include "engine/io/Files.h"

#include <cstdlib>
#include <fstream>

namespace engine {

TempFolder::TempFolder()
{
    std::string pattern = std::filesystem::temp_directory_path() / "dunewild-XXXXXX";
    // mkdtemp replaces the six X's in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make the temporary folder " + pattern);
    folder = pattern;
}

TempFolder::~TempFolder()
{
    Files::remove(folder);
}

std::filesystem::path TempFolder::write(const std::filesystem::path& name, std::string_view content) const
{
    std::filesystem::path file = folder / name;
    Files::createFolder(file.parent_path());
    // The unnamed stream closes when this statement ends, before the caller gets the path.
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

} // namespace engine
