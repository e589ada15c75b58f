// Replay files, and the queue of uploads.

#include "race/ReplayManager.h"

#include "content/levels/LevelManager.h"
#include "core/ContentError.h"
#include "core/Utils.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/protobuf/FinishingStatus.h"
#include "engine/protobuf/ReplayFrames.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "online/GameServer.h"

using namespace engine;

namespace {

constexpr const char* kAcceptedFolder = "replays/";
constexpr const char* kOutboxFolder = "outbox/";
constexpr const char* kExtension = ".dat";

// Creates it if need be.
std::string folderPath(const std::string& folder)
{
    std::string path = files().getWritablePath() + folder;
    Files::createFolder(path);
    return path;
}

std::string filePath(const std::string& folder, const std::string& baseName)
{
    return folderPath(folder) + baseName + kExtension;
}

// Returns full paths. The folder is created on the way, so a first start gives an empty list.
std::vector<std::string> replayFilesIn(const std::string& folder)
{
    const std::string path = folderPath(folder);
    std::vector<std::string> paths;
    for (const std::string& name : files().list(path)) {
        if (name.ends_with(kExtension))
            paths.push_back(path + name);
    }
    return paths;
}

// Nothing when the ids, which may have come from the server, would lead out of the folder.
std::optional<std::string> baseNameOf(const Replay& replay)
{
    // One file per level and vehicle, so a new best replaces the file of the old one in the same
    // folder.
    const std::string name = replay.levelid() + "_" + replay.vehicle();
    // The length of 3 is needed to include the zero byte; without it the view would end after the
    // backslash.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        return std::nullopt;
    return name;
}

} // namespace

// Null means that the file was not found or could not be read, and both are reported. Parsing
// accepts a message with required fields missing, which matches the partial serializing in
// dumpToFile().
std::shared_ptr<Replay> ReplayManager::loadReplay(const std::string& path)
{
    const std::string resolved = files().resolve(path);
    if (resolved.empty()) {
        reportContentError(Utils::makeString("Replay file not found: %s", path.c_str()));
        return nullptr;
    }
    const std::optional<std::string> bytes = readFile(resolved);
    if (!bytes) {
        reportContentError(Utils::makeString("Couldn't read file %s from path %s", path.c_str(), resolved.c_str()));
        return nullptr;
    }
    auto replay = std::make_shared<Replay>();
    replay->ParsePartialFromString(*bytes);
    return replay;
}

// Takes the replay as non-const because packFrames() works on it in place before it is serialized.
bool ReplayManager::dumpToFile(const std::string& path, Replay& replay)
{
    packFrames(replay);
    return writeFileAtomically(path, replay.SerializePartialAsString());
}

void ReplayManager::loadLocalReplays()
{
    // In this order: what waits in the outbox is newer.
    loadFromDir(kAcceptedFolder);
    loadFromDir(kOutboxFolder);
    loadReferences();
}

void ReplayManager::loadFromDir(const std::string& folder)
{
    for (const std::string& path : replayFilesIn(folder)) {
        if (const std::shared_ptr<Replay> replay = loadReplay(path))
            rememberBest(replay);
    }
}

// Writes the run to the outbox, where it stays until its upload is confirmed. The run is
// remembered in memory even if the write failed, so it still counts as the best for this session.
// The result tells only whether a file was written, which decides whether there is something to
// await an upload for.
bool ReplayManager::storeBest(const std::shared_ptr<Replay>& replay)
{
    log("NEW BEST");
    const std::optional<std::string> name = baseNameOf(*replay);
    const bool written = name && dumpToFile(filePath(kOutboxFolder, *name), *replay);
    if (written) {
        // The success of an older upload says nothing about this file.
        std::erase_if(pendingUploads, [&](const auto& upload) { return upload.second == *name; });
        // Removed only once the new file is written, so a failed write leaves the old record on
        // disk.
        if (const std::string oldRecord = filePath(kAcceptedFolder, *name); files().exists(oldRecord)) {
            log("REMOVING OLD RECORD");
            Files::remove(oldRecord);
        }
    } else {
        log("Couldn't write the best run on %s", replay->levelid().c_str());
    }
    log(rememberBest(replay) ? "NEW ALLTIME BEST" : "NEW VEHICLE BEST");
    return written;
}

// On levels not run for distance, a run that missed the finish is not kept. The first run with a
// vehicle counts as its best without a comparison.
void ReplayManager::keepIfVehicleBest(const std::shared_ptr<Replay>& replay, bool distanceLevel, int requestId)
{
    if (!distanceLevel && !reachedFinish(*replay))
        return;
    const std::shared_ptr<Replay> best = getPersonalBestWithVehicle(replay->levelid(), replay->vehicle());
    // The order matters: storeBest() forgets pending uploads with the same file name, so
    // awaitUpload() must come after it or this upload would be forgotten too.
    if ((!best || beats(*replay, *best, distanceLevel)) && storeBest(replay))
        awaitUpload(*replay, requestId);
}

// Links the request id to the file name, so that replayStored() can tell which file was accepted.
// If nothing was sent, the file just stays in the outbox until handleInbox() tries again.
void ReplayManager::awaitUpload(const Replay& replay, int requestId)
{
    if (const std::optional<std::string> name = baseNameOf(replay); name && requestId != GameServer::kNotSent)
        pendingUploads[requestId] = *name;
}

int ReplayManager::storeDivisionRaceReplay(const std::shared_ptr<Replay>& replay, LevelType levelType,
                                           StoreReplayCallback callback)
{
    log("storeDivisionRaceReplay: %s", replay->levelid().c_str());
    const bool distanceLevel = levelType == LevelType::Distance;
    const int id = GameServer::instance->storeReplay(replay, distanceLevel, uploadCallback());
    // No reply will come for an id below 1, so the caller hears of the failure right away.
    // Otherwise the callback is kept under the id, which is known only after sending; replies
    // therefore have to arrive after storeReplay() has returned.
    if (callback && id < 1)
        callback("", GameServer::kNotSent, RequestStatus::Failed);
    else if (callback)
        storeCallbacks[id] = std::move(callback);
    keepIfVehicleBest(replay, distanceLevel, id);
    return id;
}

// The run is sent in any case, but kept on the device only if it reached the finish and beats the
// vehicle's best.
void ReplayManager::storeTimeTrialReplay(const std::shared_ptr<Replay>& replay)
{
    log("storeTimeTrialReplay: %s", replay->levelid().c_str());
    keepIfVehicleBest(replay, false, GameServer::instance->storeTimeTrialReplay(replay, false, uploadCallback()));
}

void ReplayManager::storeOnlineRecording(const std::shared_ptr<Replay>& replay, LevelType levelType)
{
    log("storeOnlineRecording: %s", replay->levelid().c_str());
    // The empty callback means the outcome is not followed up, and nothing is written to disk.
    GameServer::instance->storeReplay(replay, levelType == LevelType::Distance, {});
}

void ReplayManager::cancelStoreReplay(int requestId)
{
    // Drops only the caller's callback. The upload itself goes on, and its file still leaves the
    // outbox when it succeeds.
    storeCallbacks.erase(requestId);
}

// Sends everything left in the outbox again, and does nothing while offline. A file stays there
// until replayStored() confirms it, so a lost connection costs only another upload.
void ReplayManager::handleInbox()
{
    GameServer& server = *GameServer::instance;
    if (!server.connected)
        return;
    for (const std::string& path : replayFilesIn(kOutboxFolder)) {
        const std::shared_ptr<Replay> replay = loadReplay(path);
        if (!replay)
            continue;
        log("handleInbox: %s", replay->levelid().c_str());
        if (const LevelDefinition* level = LevelManager::getInstance()->getLevelDefinitionById(replay->levelid())) {
            awaitUpload(*replay, server.storeReplay(replay, level->levelType == LevelType::Distance, uploadCallback()));
        } else {
            log("Uh oh... level missing. Removing from outbox.");
            // The upload needs the level's type, so without the level this file would be picked up
            // in vain on every call.
            Files::remove(path);
        }
    }
}

StoreReplayCallback ReplayManager::uploadCallback()
{
    return std::bind_front(&ReplayManager::replayStored, this);
}

void ReplayManager::replayStored(const std::string& replayId, int requestId, RequestStatus status)
{
    log("replayStored: %d", requestId);
    // Taken out of the map before it is called, so it runs once and may itself start or cancel an
    // upload without disturbing this lookup.
    if (const auto callback = storeCallbacks.extract(requestId))
        callback.mapped()(replayId, requestId, status);

    // Forgotten whatever the outcome, since the next connection uses the same ids again.
    const auto upload = pendingUploads.extract(requestId);
    if (status != RequestStatus::Ok) {
        log("STORE REPLAY FAILED");
        return;
    }
    log("OK");
    if (upload)
        moveFromInbox(upload.mapped());
}

// Moves an accepted file from the outbox to the folder of accepted replays under the same name. If
// it is no longer in the outbox, there is nothing to do.
void ReplayManager::moveFromInbox(const std::string& baseName)
{
    log("moveFromInbox: %s", baseName.c_str());
    if (const std::string queued = filePath(kOutboxFolder, baseName); files().exists(queued))
        Files::rename(queued, filePath(kAcceptedFolder, baseName));
}
