/*
 * Checks that unlocking a cup row reports its end exactly once, even when the row leaves the stage
 * halfway and comes back later.
 */
#include "engine/scene/SceneStack.h"
#include "progress/RaceEventManager.h"
#include "tests/support/GameTest.h"
#include "ui/competition/cups/RaceEventDelegate.h"

using CupUnlock = MenuTest;

TEST_F(CupUnlock, ReportsItsEndOnceEvenWhenTheRowLeavesTheStage)
{
    RaceEventDefinition* cup = RaceEventManager::getInstance()->getDefinitions()[4];
    const engine::Handle<RaceEventDelegate> row = RaceEventDelegate::create(cup, nullptr, false);
    engine::Scene* scene = engine::scenes().getRunningScene();
    scene->addChild(row);
    int ends = 0;
    row->unlock(true, [&] { ++ends; });
    runFor(0.1f);
    EXPECT_EQ(ends, 0);

    // Leaving the stage ends the unlock at once; no frame runs before the check.
    row->removeFromParent(false);
    EXPECT_EQ(ends, 1);
    scene->addChild(row);
    runFor(3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(row->isEventLocked());
}
