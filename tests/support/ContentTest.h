#pragma once

#include "tests/support/EngineTest.h"
#include "vehicles/ContentHooks.h"
#include "world/ContentHooks.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

// For code that reads content, with what the layers above lend it at launch. A content error that the test has not
// taken makes it fail.
class ContentTest : public EngineTest {
protected:
    ContentTest()
    {
        lendWorldToContent();
        lendVehiclesToContent();
    }

    using Errors = std::vector<std::string>;

    void TearDown() override { EXPECT_EQ(takeErrors(), Errors{}); }

    // The first line of each error since the last call.
    Errors takeErrors()
    {
        const Errors all = loggedLines("Content error: ");
        return {all.begin() + std::exchange(errorsTaken, std::ssize(all)), all.end()};
    }

    // The object with the members of `changes` merged in; a null member removes one.
    static nlohmann::json patched(nlohmann::json object, const char* changes)
    {
        object.merge_patch(nlohmann::json::parse(changes));
        return object;
    }

private:
    std::ptrdiff_t errorsTaken = 0;
};
