#include "core/loading/LoadTask.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "tests/support/ContentTest.h"

using namespace engine;

namespace {

class LoadTasks : public ContentTest {};

} // namespace

// What start-up preloads is shown at any time, in a race too, so it keeps its memory however long no frame shows it.
TEST_F(LoadTasks, WhatStartUpPreloadsStaysLoaded)
{
    ASSERT_TRUE(LoadTextureAtlasTask("collectibles.plist").load());
    const SpriteFrame* frame = spriteFrames().find("elements/cartoonglow.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->region.texture->isKeptLoaded());

    ASSERT_TRUE(LoadTextureTask("Particles/spark01", false).load());
    Texture* spark = textures().load("Particles/spark01.png");
    ASSERT_NE(spark, nullptr);
    EXPECT_TRUE(spark->isKeptLoaded());
    EXPECT_FALSE(textures().load("Particles/fireworks01.png")->isKeptLoaded()) << "only what was preloaded";
}
