/*
 * Checks two ways in which state changes behind a caller's back: event handlers that alter or
 * destroy their event while it fires, and variables bound to stored settings. The data manager
 * reads bound variables at a flush and writes those whose value differs, until their memory is
 * unbound.
 */
#include "core/DataManager.h"
#include "core/KREvent.h"
#include "engine/io/Settings.h"
#include "tests/support/EngineTest.h"

TEST(KREvent, HandlersMayChangeTheListWhileItFires)
{
    KREvent<char> event;
    std::string heard;
    KRDisposable* second = nullptr;
    // The handler reaches both handles by reference, as they are assigned after it is made. On 'a'
    // it removes itself and the second, and the handler it adds has to wait for the next call,
    // giving "1a3a"; on 'b' the third and the new one answer, giving "3b4b".
    KRDisposable* first = event.addHandler([&](char c) {
        heard += {'1', c};
        first->dispose();
        second->dispose();
        event.addHandler([&](char later) { heard += {'4', later}; });
    });
    second = event.addHandler([&](char c) { heard += {'2', c}; });
    event.addHandler([&](char c) { heard += {'3', c}; });
    event('a');
    event('b');
    EXPECT_EQ(heard, "1a3a3b4b");
}

TEST(KREvent, AHandlerMayDestroyTheEvent)
{
    auto event = std::make_unique<KREvent<>>();
    // The event dies inside its own call, which must then neither go on to the next handler nor
    // touch its members.
    event->addHandler([&] { event.reset(); });
    event->addHandler([] { FAIL() << "its owner is gone"; });
    (*event)();
}

using DataManagerTest = EngineTest;

TEST_F(DataManagerTest, FlushWritesOnlyTheBoundMembersThatChanged)
{
    DataManager& data = *DataManager::getInstance();
    static int changed, untouched;
    static engine::Vec2 vector;
    data.set("changed", 7);
    // A value stored before the binding wins over the default of 1.
    data.add("changed", changed, 1);
    data.add("untouched", untouched, 2);
    data.add("vector", vector, {});
    ASSERT_EQ(changed, 7);

    changed = 8;
    vector = {0.1f, -3};
    data.flush();
    EXPECT_EQ(data.get("changed", 0), 8);
    // Getting the fallback of -1, not the default of 2, shows that nothing was written for it.
    EXPECT_EQ(data.get("untouched", -1), -1);
    EXPECT_EQ(data.get("vector", engine::Vec2()), engine::Vec2(0.1f, -3));
    EXPECT_EQ(engine::settings().getFloat("vector_x"), 0.1f);
    EXPECT_EQ(engine::settings().getFloat("vector_y"), -3);
}

TEST_F(DataManagerTest, AnOwnerThatGoesTakesItsVariablesButNoOtherWithIt)
{
    DataManager& data = *DataManager::getInstance();
    struct Owner {
        int volume;
        float gain;
    };
    Owner owners[2];
    data.add("first_volume", owners[0].volume, 3);
    data.add("first_gain", owners[0].gain, 0.5f);
    data.add("second_volume", owners[1].volume, 3);

    owners[0] = {9, 0.25f};
    owners[1].volume = 8;
    // Unbinding goes by address range and covers both members of the first owner. The second owner
    // begins exactly where the range ends, so the end must be exclusive. The pending 9 and 0.25
    // are dropped, not written.
    data.unbind(&owners[0], sizeof(Owner));
    data.flush();
    EXPECT_EQ(data.get("first_volume", -1), -1);
    EXPECT_EQ(data.get("first_gain", -1.0f), -1.0f);
    EXPECT_EQ(data.get("second_volume", -1), 8);
}
