#pragma once

#include "tools/drive/GameSession.h"
#include "tools/drive/NodeQuery.h"

#include <gmock/gmock.h>

// The whole game with a server of its own, not launched yet. A content error or a missing asset that the test has not
// taken makes it fail.
class GameTest : public testing::Test, public GameSession {
protected:
    explicit GameTest(LaunchOptions chosen = {});
    void TearDown() override;

    // Lines of a driver script.
    void play(const std::string& commands);
    static std::string textOf(const std::string& path) { return shownText(requireVisibleNode(path)); }
};

class MenuTest : public GameTest {
protected:
    void SetUp() override { skipToMainMenu(); }
};
