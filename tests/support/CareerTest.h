#pragma once

#include "GameApplication.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "platform/desktop/DesktopHost.h"
#include "progress/PlayerInfo.h"
#include "tests/support/ContentTest.h"

// A new career, offline, with a host that records its calls. The game is not launched, so no manager exists until the
// test asks for it, and the test can write its own content first.
class CareerTest : public ContentTest {
protected:
    void SetUp() override { restart(); }
    // Saves, and loads the career again. The managers of this process go on as they are.
    void restart(const std::function<void()>& meanwhile = {});

    static PlayerInfo& player() { return *PlayerInfo::instance; }
    static GameStatus& career() { return *player().getGameStatus(); }
    // What a kill would leave behind.
    static GameStatus savedCareer();
    static void passTime(long seconds);
    static void setPersonalBest(const std::string& levelId, float seconds, float metres);

    // The parameters of each analytics event of that name.
    std::vector<HostParameters> tracked(const std::string& name) const;

    DesktopHost host{{.reachesDesktop = false, .recordsCalls = true, .simulatesStoreAndAds = true}};
    std::unique_ptr<GameApplication> application;
};

// A message from its text form. It may lack required fields.
void parseMessage(const std::string& text, google::protobuf::Message& message);

template <class Message>
std::shared_ptr<Message> messageOf(const std::string& text)
{
    auto message = std::make_shared<Message>();
    parseMessage(text, *message);
    return message;
}
