/*
 * Checks which runs the replay store keeps, where it keeps them and how it serves prefetched cup
 * races. A new best is written to the outbox folder and moves to the replays folder once the
 * server has accepted it, so the tests read both folders to see how far a run has come. Answers
 * arrive only while frames run; without any, a request stays open. That is how the tests place an
 * event between a request and its answer.
 */
#include "engine/io/AtomicFile.h"
#include "engine/io/Files.h"
#include "tests/race/RaceTest.h"

using namespace engine;

class ReplayManagerTest : public RaceTest {
protected:
    using Names = std::vector<std::string>;

    static std::string path(const std::string& name) { return files().getWritablePath() + name; }
    static Names filesIn(const std::string& folder) { return files().list(path(folder)); }
    // Reads the file and not the store's memory. The name is made of level and vehicle, and the
    // file must exist, since the result is dereferenced.
    static float storedDistance(const std::string& folder)
    {
        return ReplayManager::loadReplay(path(folder + "/amber_distance_jeep.dat"))->distance();
    }
    // The server has taken the best that waited in the outbox.
    static bool answered() { return filesIn("outbox").empty() && !filesIn("replays").empty(); }
    static void storeDistance(float metres)
    {
        replays().storeDivisionRaceReplay(ghost(kSampleDesert, 10, metres), LevelType::Distance);
    }

    // Returns null unless the callback runs during the call, which is the case for a race served
    // from the cache. The result lives in shared storage that the callback holds too, so an answer
    // arriving after the return still has somewhere to write.
    std::shared_ptr<WCRace> askForCupRace(const std::string& vehicleId)
    {
        auto answer = std::make_shared<std::shared_ptr<WCRace>>();
        replays().getWcRaceReplays(kSampleTrack, vehicleId, 0, {},
                                   [=](auto race, int, RequestStatus) { *answer = race; });
        return *answer;
    }
};

TEST_F(ReplayManagerTest, RecordsAtMostOneFramePerInterval)
{
    open(sampleRace(GameMode::Distance));
    const std::shared_ptr<Replay> run = replays().initRecording("jeep", kSampleDesert, 0.25f);
    // The interval counts from the last frame that was kept: 0.24 is too early, 0.25 is just
    // enough, and 2.1 is only 0.1 after 2.0. The gap before 2.0 is not filled.
    for (const float time : {0.0f, 0.24f, 0.25f, 2.0f, 2.1f})
        replays().step(run, &car(), time);

    std::vector<float> stamps;
    for (const ReplayFrame& frame : run->framedata().frames())
        stamps.push_back(frame.timestamp());
    EXPECT_EQ(stamps, (std::vector{0.0f, 0.25f, 2.0f}));
}

TEST_F(ReplayManagerTest, KeepsOnlyRunsThatAreReallyBetter)
{
    // The value for a level without a stored time.
    EXPECT_EQ(replays().getBestTime(kSampleTrack), 999.9f);
    // The run of 5 seconds is the shortest but did not finish, so it does not count; 35 replaces
    // 40, and 36 changes nothing.
    for (const auto& run : {ghost(kSampleTrack, 40, 400), ghost(kSampleTrack, 5, 30, FinishingStatus::DriverDead),
                            ghost(kSampleTrack, 35, 400), ghost(kSampleTrack, 36, 400)})
        replays().storeTimeTrialReplay(run);
    EXPECT_EQ(replays().getBestTime(kSampleTrack), 35);

    const auto first = ghost(kSampleDesert, 10, 200, FinishingStatus::OutOfFuel);
    replays().storeDivisionRaceReplay(first, LevelType::Distance);
    storeDistance(200);
    // Compares pointers: an equal distance must not replace the first run. Running out of fuel
    // does not rule out a distance best.
    EXPECT_EQ(replays().getPersonalBest(kSampleDesert), first);
}

TEST_F(ReplayManagerTest, AnOfflineBestWaitsInTheOutboxAndSurvivesARestart)
{
    goOffline();
    storeDistance(321);
    EXPECT_EQ(filesIn("outbox"), Names{"amber_distance_jeep.dat"});

    // It stays subscribed to the server, as the real one does.
    static auto* restarted = new ReplayManager;
    // A fresh store has nothing in memory, so this value comes from the file.
    EXPECT_EQ(restarted->getBestDistance(kSampleDesert), 321);
    EXPECT_TRUE(restarted->getPersonalBest(kSampleDesert)->has_zippedframedata());

    goOnline();
    // The reconnection alone has to send the waiting best; nothing is stored again here.
    EXPECT_TRUE(runUntil(answered));
    EXPECT_EQ(filesIn("outbox"), Names{});
    EXPECT_EQ(storedDistance("replays"), 321);
}

TEST_F(ReplayManagerTest, AnOlderUploadDoesNotPassOffANewerBestAsAccepted)
{
    storeDistance(100);
    // No frame has run since the first store, so the upload of 100 is still open when 200 takes
    // over the file of the same name.
    replays().storeBest(ghost(kSampleDesert, 10, 200));
    runFrames(5);
    // The answer to the 100 must not move the file, which by now holds a run that the server has
    // not accepted.
    EXPECT_EQ(filesIn("replays"), Names{});
    EXPECT_EQ(storedDistance("outbox"), 200);
}

TEST_F(ReplayManagerTest, TheOldRecordGoesOnlyOnceTheNewOneIsWritten)
{
    storeDistance(100);
    ASSERT_TRUE(runUntil(answered));
    // A folder with the name of the target file makes the write fail.
    Files::createFolder(path("outbox/amber_distance_jeep.dat/in_the_way"));
    const auto better = ghost(kSampleDesert, 10, 200);
    EXPECT_FALSE(replays().storeBest(better));
    // The accepted record is still there after the failure. Deleting it before the write would
    // have lost both.
    EXPECT_EQ(storedDistance("replays"), 100);

    // By now its frames are packed.
    Files::remove(path("outbox/amber_distance_jeep.dat"));
    // The same object is offered again, so the failed attempt must not have left it in memory as
    // the current best.
    EXPECT_TRUE(replays().storeBest(better));
    EXPECT_EQ(storedDistance("outbox"), 200);
    EXPECT_EQ(filesIn("replays"), Names{});
}

TEST_F(ReplayManagerTest, IdsCannotLeadOutOfItsFolders)
{
    // Joined to a folder, this id would give outbox/../amber_distance_jeep.dat, a file beside the
    // folder, which the next line looks for.
    EXPECT_FALSE(replays().storeBest(ghost("../amber_distance", 10, 100)));
    EXPECT_FALSE(files().exists(path("amber_distance_jeep.dat")));
}

TEST_F(ReplayManagerTest, DamagedOutboxFilesAreDropped)
{
    // Nothing has been stored yet, so the folder has to be created first.
    Files::createFolder(path("outbox"));
    writeFileAtomically(path("outbox/noise.dat"), "\xff\xff\xff not a replay");
    writeFileAtomically(path("outbox/empty.dat"), "");
    replays().handleInbox();
    EXPECT_EQ(filesIn("outbox"), Names{});
}

TEST_F(ReplayManagerTest, APrefetchedRaceIsServedOnceWithItsRanksBroughtUpToDate)
{
    career().setWcRank(10);
    replays().fetchWcRaceReplaysToCache(kSampleTrack, "jeep", 0, {});
    EXPECT_FALSE(askForCupRace("jeep")) << "not answered yet";
    ASSERT_TRUE(runUntil([&] { return !loggedLines("Cached finish rank ").empty(); }));
    // Copied now, before the requests below can add lines to the log.
    const std::vector<std::string> fetched = loggedLines("Cached finish rank ");

    // The ranks were worked out for a rank of 10. Serving them at 11.5 has to shift them by 1.5.
    career().setWcRank(11.5f);
    // A miss for another vehicle must leave the entry for the jeep in place.
    EXPECT_FALSE(askForCupRace("scooter"));
    const std::shared_ptr<WCRace> cached = askForCupRace("jeep");
    ASSERT_TRUE(cached);
    // The tolerance allows for the digits lost when the rank was written to the log.
    EXPECT_NEAR(cached->racefinishwcranks(0), std::stof(fetched.front()) + 1.5f, 0.001f);
    EXPECT_FALSE(askForCupRace("jeep"));
}

TEST_F(ReplayManagerTest, ARefusedPrefetchIsNotServed)
{
    // Request ids are consecutive, so a dummy request tells which id the prefetch will get.
    const int nextId = GameServer::instance->requestFlag({}) + 1;
    replays().fetchWcRaceReplaysToCache(kSampleTrack, "jeep", 0, {});
    replays().cacheUpdated(std::make_shared<WCRace>(), nextId, RequestStatus::Failed);
    // Lets the server's real answer arrive as well; the failure has already closed the request, so
    // it must not fill the cache.
    runFrames(5);
    EXPECT_FALSE(replays().popFromCache(kSampleTrack, "jeep", 0));
}
