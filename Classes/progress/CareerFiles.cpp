/*
 * Loads, saves and moves career files, each with a small text file of fingerprints beside it. A
 * save encodes the career, writes the new and the previous fingerprint, and only then replaces the
 * career itself. A load fingerprints the bytes it reads, parses them, and accepts the career if
 * the two agree or if the rewritten career is one saved before. `onDisk` links the two: it
 * remembers the contents last seen whole or written, which the next save lists as the previous
 * ones.
 */
#include "progress/CareerFiles.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/protobuf/ProtobufUtils.h"
#include "engine/protobuf/dnw2_messages.pb.h"

#include <sstream>
#include <zlib.h>

using namespace engine;

namespace {

// Bounds the search in freeName(), which gives up after this many names.
constexpr int kMostSetAside = 1000;

std::string pathOf(const std::string& name)
{
    return files().getWritablePath() + name;
}

std::string sumPathOf(const std::string& name)
{
    return pathOf(name) + ".sum";
}

// The nine bytes "123456789" give "9 cbf43926", and an empty file gives "0 0". isFingerprint()
// accepts only this form, with lowercase hex, so the two must change together.
std::string fingerprint(const std::string& bytes)
{
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    std::ostringstream line;
    line << bytes.size() << ' ' << std::hex << crc;
    return line.str();
}

// A line as fingerprint() writes it: the size in decimal, a space, the CRC in hex.
bool isFingerprint(const std::string& line)
{
    // "12 " fails for want of a CRC, " ab" for want of a size, and "1x ab" because its first
    // character that is no digit comes before the space.
    const std::size_t space = line.find(' ');
    return space > 0 && space != std::string::npos && space + 1 < line.size() &&
           line.find_first_not_of("0123456789") == space &&
           line.find_first_not_of("0123456789abcdef", space + 1) == std::string::npos;
}

// Nothing when the file has no fingerprint, or one that is unreadable itself: a fingerprint file that a stop left
// empty or filled with zeros must not condemn the career beside it.
std::optional<std::vector<std::string>> fingerprintsOf(const std::string& name)
{
    const std::optional<std::string> text = readFile(sumPathOf(name));
    if (!text)
        return std::nullopt;
    std::vector<std::string> lines;
    std::istringstream stream(*text);
    for (std::string line; std::getline(stream, line);) {
        // Unreadable lines are dropped one by one, so a line that survived still counts.
        if (isFingerprint(line))
            lines.push_back(line);
    }
    if (lines.empty())
        return std::nullopt;
    return lines;
}

// A file without known fingerprints passes. isSavedPrint() answers the opposite in that case,
// because there a match has to be proof.
bool fitsFingerprint(const std::string& name, const std::string& print)
{
    const auto known = fingerprintsOf(name);
    return !known || std::ranges::find(*known, print) != known->end();
}

bool isSavedPrint(const std::string& name, const std::string& print)
{
    const auto known = fingerprintsOf(name);
    return known && std::ranges::find(*known, print) != known->end();
}

bool exists(const std::string& name)
{
    std::error_code error;
    // A path that cannot be checked counts as taken: freeName() then passes over it, and load()
    // goes on to read it instead of reporting it missing.
    return std::filesystem::exists(pathOf(name), error) || error;
}

// The stem itself, then the stem with "-2", "-3" and so on.
std::optional<std::string> freeName(const std::string& stem)
{
    for (int number = 1; number <= kMostSetAside; ++number) {
        std::string name = stem + (number > 1 ? "-" + std::to_string(number) : "");
        if (!exists(name))
            return name;
    }
    return std::nullopt;
}

} // namespace

CareerFiles::Loaded CareerFiles::load(const std::string& name, const std::string& sameCareer)
{
    if (!exists(name))
        return {};
    const std::optional<std::string> bytes = readFile(pathOf(name));
    if (!bytes)
        return {Outcome::Damaged, nullptr};
    const std::string print = fingerprint(*bytes);
    try {
        std::shared_ptr<GameStatus> career = ProtobufUtils::loadProtobufEncrypted(name);
        if (!career)
            return {};
        // The costlier second test, which encodes the career again, runs only when the fingerprint
        // of the raw bytes does not fit.
        if (!fitsFingerprint(name, print) && !isRewrittenSave(career, name, sameCareer)) {
            log("ERROR: %s does not match its fingerprint: it was cut or changed", name.c_str());
            return {Outcome::Damaged, nullptr};
        }
        // Only contents accepted as whole are remembered, so the next save never vouches for a
        // damaged file.
        onDisk[name] = print;
        return {Outcome::Whole, std::move(career)};
    } catch (const std::exception&) {
        return {Outcome::Damaged, nullptr};
    }
}

// A cut or a changed bit leaves another career, which this version never saved.
bool CareerFiles::isRewrittenSave(const std::shared_ptr<GameStatus>& career, const std::string& name,
                                  const std::string& sameCareer)
{
    // The comparison rests on encryptProtobuf() giving the same bytes for the same career.
    const std::optional<std::string> rewritten = ProtobufUtils::encryptProtobuf(career, name);
    if (!rewritten)
        return false;
    const std::string print = fingerprint(*rewritten);
    if (!isSavedPrint(name, print) && (sameCareer.empty() || !isSavedPrint(sameCareer, print)))
        return false;
    log("%s was written over by another version of the game, with a career that this one saved", name.c_str());
    return true;
}

bool CareerFiles::save(const std::shared_ptr<GameStatus>& career, const std::string& name)
{
    const std::optional<std::string> bytes = ProtobufUtils::encryptProtobuf(career, name);
    if (!bytes)
        return false;
    const std::string print = fingerprint(*bytes);
    // Must come before the writes, which replace the contents that it reads.
    learnWhatIsOnDisk(name);
    const auto previous = onDisk.find(name);
    std::string prints = print + '\n';
    // With A on disk, saving B writes the lines B and A. If a stop then leaves A in place, it
    // still matches the second line. Saving A again writes a single line.
    if (previous != onDisk.end() && previous->second != print)
        prints += previous->second + '\n';
    // The fingerprints go first. In the other order, a stop in between would leave a new career
    // that matches no line.
    if (!writeFileAtomically(sumPathOf(name), prints) || !writeFileAtomically(pathOf(name), *bytes))
        return false;
    // Reached only after both writes. If the second one fails, this still says A, so a later save
    // of C lists C and A, and the file that stayed is covered.
    onDisk[name] = print;
    return true;
}

std::string CareerFiles::setAside(const std::string& name)
{
    const std::optional<std::string> aside = freeName(name + ".damaged");
    if (!aside || !Files::rename(pathOf(name), pathOf(*aside))) {
        log("ERROR: Could not keep the damaged %s aside", name.c_str());
        return {};
    }
    // The result is not checked: a file may have no fingerprint, and the career has been moved by
    // now.
    Files::rename(sumPathOf(name), sumPathOf(*aside));
    // The name no longer holds those contents, so the next save must not list them as previous.
    onDisk.erase(name);
    log("Kept the damaged %s aside as %s", name.c_str(), aside->c_str());
    return *aside;
}

std::string CareerFiles::keepAside(const std::shared_ptr<GameStatus>& career, const std::string& stem)
{
    const std::optional<std::string> aside = freeName(stem);
    if (!aside || !save(career, *aside)) {
        log("ERROR: Could not keep the replaced career aside");
        return {};
    }
    log("Kept the replaced career aside as %s", aside->c_str());
    return *aside;
}

void CareerFiles::remove(const std::string& name)
{
    Files::remove(pathOf(name));
    Files::remove(sumPathOf(name));
    onDisk.erase(name);
}

// A file written by an earlier run: when a stop cuts the next save short, these are the contents left.
void CareerFiles::learnWhatIsOnDisk(const std::string& name)
{
    // What this run loaded or saved is known already, and needs no second reading.
    if (onDisk.contains(name))
        return;
    const std::optional<std::string> bytes = readFile(pathOf(name));
    if (bytes && fitsFingerprint(name, fingerprint(*bytes)))
        onDisk[name] = fingerprint(*bytes);
}
