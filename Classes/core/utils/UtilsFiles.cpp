/*
 * Reads and writes whole files, and wraps compression for callers that want plain C buffers. A
 * saved text may be scrambled, which a clear prefix marks, so reading detects it without being
 * told. Files that can't be found or read are reported as content errors and do not stop the
 * caller.
 */
#include "core/ContentError.h"
#include "core/Utils.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Compression.h"
#include "engine/io/Files.h"
#include "engine/protobuf/ProtobufUtils.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

using namespace engine;

namespace {

const std::string kScrambledMagic = "QJZ";

// Scrambling twice gives the original.
std::string scrambledCopy(std::string bytes)
{
    ProtobufUtils::xorBuffer(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

bool handOver(const std::optional<std::string>& bytes, unsigned char*& out, std::size_t& outLength)
{
    // The extra byte keeps the request above zero, since malloc(0) may return null and an empty
    // result would then look like a failure. The caller owns the buffer and must release it with
    // free().
    out = bytes ? static_cast<unsigned char*>(std::malloc(bytes->size() + 1)) : nullptr;
    outLength = out ? bytes->size() : 0;
    if (out) {
        std::memcpy(out, bytes->data(), outLength);
    }
    return out != nullptr;
}

} // namespace

int Utils::compressData(const void* bytes, std::size_t length, unsigned char*& out, std::size_t& outLength)
{
    // Success is Z_OK here, which is 0, whereas decompressData returns 1 for success and 0 for
    // failure.
    return handOver(engine::compress({static_cast<const char*>(bytes), length}), out, outLength) ? Z_OK : Z_MEM_ERROR;
}

int Utils::decompressData(const void* bytes, std::size_t length, unsigned char*& out, std::size_t& outLength)
{
    return handOver(decompress({static_cast<const char*>(bytes), length}), out, outLength) ? 1 : 0;
}

std::string Utils::getFileContents(const std::string& name)
{
    const std::string path = files().resolve(name);
    if (path.empty()) {
        reportContentError(makeString("File not found: %s", name.c_str()));
        // An empty string also stands for an empty file, so the result alone doesn't tell the
        // caller that reading failed.
        return {};
    }
    std::optional<std::string> bytes = readFile(path);
    if (!bytes) {
        reportContentError(makeString("Couldn't read file %s from path %s", name.c_str(), path.c_str()));
        return {};
    }
    // The prefix is cut off first, because it was never scrambled itself. Text without it is
    // returned as it was read.
    return bytes->starts_with(kScrambledMagic) ? scrambledCopy(bytes->substr(kScrambledMagic.size()))
                                               : std::move(*bytes);
}

void Utils::saveFileContents(const std::string& path, const std::string& text, bool scrambled)
{
    writeFileAtomically(path, scrambled ? kScrambledMagic + scrambledCopy(text) : text);
}

void Utils::foreachFile(const std::string& folder, const std::function<void(const std::string&)>& visit)
{
    for (const std::string& entry : files().list(folder)) {
        visit(entry);
    }
}

void Utils::checkFileExists(const std::string& path, const std::string& context)
{
    // An empty path counts as nothing to check. A name may leave out its extension: "flags/fr"
    // passes if "flags/fr.png" exists.
    if (path.empty() || files().exists(path) || files().exists(path + ".png")) {
        return;
    }
    reportContentError(context.empty() ? makeString("File not found: %s", path.c_str())
                                       : makeString("File not found: %s (%s)", path.c_str(), context.c_str()));
}
