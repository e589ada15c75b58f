/*
 * Restarts the career inside one process and gives tests ways to prepare it and look at what came
 * of it. Tests change the live career, then either read the saved file directly or restart and
 * look at what was loaded.
 */
#include "tests/support/CareerTest.h"

#include "engine/io/Clock.h"
#include "engine/protobuf/ProtobufUtils.h"
#include "online/GameServer.h"
#include "race/ReplayManager.h"
#include "tests/support/SampleRuns.h"

#include <google/protobuf/text_format.h>

void CareerTest::restart(const std::function<void()>& meanwhile)
{
    // Destroyed before the new one is made, so two applications never exist at once and
    // `meanwhile` runs with none. Assigning alone would build the second while the first still
    // lived.
    application.reset();
    if (meanwhile)
        meanwhile();
    application = std::make_unique<GameApplication>();
    GameServer::instance->stop();
    player().init();
}

GameStatus CareerTest::savedCareer()
{
    return *ProtobufUtils::loadProtobufEncrypted("gamestatus.dat");
}

void CareerTest::passTime(long seconds)
{
    engine::clock::jumpCalendar(std::chrono::seconds(seconds));
}

void CareerTest::setPersonalBest(const std::string& levelId, float seconds, float metres)
{
    ReplayManager::getInstance()->storeBest(
        std::make_shared<Replay>(sampleRun(player().getPlayerId(), levelId, seconds, metres)));
}

std::vector<HostParameters> CareerTest::tracked(const std::string& name) const
{
    std::vector<HostParameters> events;
    for (const HostCall& call : host.getCalls("trackEvent")) {
        if (call.argument<std::string>(0) == name)
            events.push_back(call.argument<HostParameters>(1));
    }
    return events;
}

void parseMessage(const std::string& text, google::protobuf::Message& message)
{
    google::protobuf::TextFormat::Parser parser;
    parser.AllowPartialMessage(true);
    // A failure leaves only this function, so messageOf still returns its message.
    ASSERT_TRUE(parser.ParseFromString(text, &message)) << text;
}
