#pragma once

#include <map>
#include <memory>
#include <string>

class GameStatus;

// The career's files in the writable folder. The save format has no checksum, and a file cut at a field boundary or
// with a flipped bit can still parse as a smaller career. So each file has a fingerprint beside it, "<name>.sum": the
// size and CRC-32 of what was written last and of what the file held before, since a stop between writing the
// fingerprint and replacing the file leaves the older contents. A file that parses but matches neither is damaged.
// A file without a fingerprint, from a version that kept none, is trusted when it parses. Such a version also writes
// over files that have one, without changing it: a file that matches no fingerprint is still whole when the career it
// holds, written again as this version writes it, is one that this version saved, there or in the file named with it.
class CareerFiles {
public:
    enum class Outcome { Missing, Whole, Damaged };
    struct Loaded {
        Outcome outcome = Outcome::Missing;
        std::shared_ptr<GameStatus> career; // only when whole
    };

    // `sameCareer` names a file that may hold a copy of what this one held, as the backup holds the save.
    Loaded load(const std::string& name, const std::string& sameCareer = {});
    // False, and the file as it was, when the career could not be written whole.
    bool save(const std::shared_ptr<GameStatus>& career, const std::string& name);
    // Renames a damaged file out of the way, never over an earlier one, so that nothing the player had is deleted.
    // The new name, or the empty text when the file could not be moved.
    std::string setAside(const std::string& name);
    // Writes a career that is about to be replaced under the first free name of that stem, beside the others.
    std::string keepAside(const std::shared_ptr<GameStatus>& career, const std::string& stem);
    // The file and its fingerprint.
    void remove(const std::string& name);

private:
    void learnWhatIsOnDisk(const std::string& name);
    static bool isRewrittenSave(const std::shared_ptr<GameStatus>& career, const std::string& name,
                                const std::string& sameCareer);

    // The fingerprint of what each file holds now, as far as this run knows.
    std::map<std::string, std::string> onDisk;
};
