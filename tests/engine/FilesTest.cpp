/*
 * Exercises storage from the search for an asset to loaders fed with broken files. Much of what is
 * checked is how a failure ends: the old file stays, a default comes back, or a loader gives
 * nothing. Two tests change state of the whole process, the file size limit and standard error,
 * and put it back before they check the outcome.
 */
#include "engine/io/Files.h"
#include "engine/audio/OggStream.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Compression.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/layout/Layouts.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Label.h"
#include "engine/scene/ModelSprite.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineTest.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

using namespace engine;

using Storage = EngineTest;

TEST_F(Storage, SearchPathsAreTriedInOrder)
{
    const TempFolder root;
    for (const char* name : {"Common/a", "HD/a", "HD/b", "c", "HD/list/z", "HD/list/m/n"})
        root.write(name, name);
    files().setAssetRoot(root.path());
    // The copy of a in Common wins over the one in HD, b is found in HD, c in the root itself, and
    // d, which is nowhere, reads as an empty string.
    EXPECT_EQ(files().read("a") + files().read("b") + files().read("c") + files().read("d"), "Common/aHD/bc");
    EXPECT_EQ(files().read(root.path() / "HD/a"), "HD/a");
    // A folder is listed by its own name, m, and not by what lies in it.
    EXPECT_EQ(files().list("list"), (std::vector<std::string>{"m", "z"}));
    EXPECT_TRUE(files().list("missing").empty());
    EXPECT_FALSE(files().exists("list"));
}

TEST_F(Storage, AWriteThatRunsOutOfRoomLeavesTheOldFile)
{
    const auto file = dataFolder.write("save", "old");
    // Going past the limit raises this signal, whose default action ends the process; ignored, it
    // lets the write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Keeps the hard limit as it was, since without privileges a lowered one could not be raised
    // again.
    const rlimit tiny{10, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool written = writeFileAtomically(file, std::string(100, 'x'));
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_FALSE(written);
    EXPECT_TRUE(logged("Could not write"));
    EXPECT_EQ(readFile(file), "old");
    EXPECT_EQ(files().list(dataFolder.path()), std::vector<std::string>{"save"});
}

TEST_F(Storage, SettingsComeBackExactlyOrAsTheirDefaults)
{
    const std::string awkward = " <a b=\"c\">\n&ä\t";
    settings().setFloat("float", 0.1f + 0.2f);
    settings().setInt("int", -2147483647);
    settings().setBool("bool", false);
    settings().setString("a key", awkward);
    ASSERT_TRUE(settings().flush());

    Settings reread;
    EXPECT_EQ(reread.getFloat("float"), 0.1f + 0.2f);
    EXPECT_EQ(reread.getInt("int"), -2147483647);
    EXPECT_FALSE(reread.getBool("bool", true));
    EXPECT_EQ(reread.getString("a key"), awkward);
    // Text that is no number gives the caller's default.
    EXPECT_EQ(reread.getInt("a key", 7), 7);

    // Cut after 90 bytes the file is no whole document, so even a value that was stored gives way
    // to the default.
    dataFolder.write("settings.xml", files().read(dataFolder.path() / "settings.xml").substr(0, 90));
    EXPECT_EQ(Settings().getInt("int", 7), 7);
}

TEST(Log, WhatALibraryWritesCanBeSilencedAndOurOwnLinesWaitForIt)
{
    const TempFolder folder;
    const std::string file = (folder.path() / "stderr").string();
    const int written = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Keeps the real standard error to put back at the end.
    const int terminal = dup(STDERR_FILENO);
    ASSERT_GE(dup2(written, STDERR_FILENO), 0);

    std::thread other;
    withoutStandardError([&] {
        std::fprintf(stderr, "noise from a library\n");
        ASSERT_EQ(write(STDERR_FILENO, "raw noise\n", 10), 10);
        std::atomic<bool> started = false;
        other = std::thread([&] {
            started = true;
            log("from another thread");
        });
        // Waits until the thread runs, so that its line is likely to fall into the silence. The
        // thread is joined outside, because a line that waits for the silence to end could never
        // finish while this block waited for it.
        while (!started)
            std::this_thread::yield();
    });
    other.join();
    log("afterwards");
    std::fflush(stderr);
    dup2(terminal, STDERR_FILENO);
    close(terminal);
    close(written);
    EXPECT_EQ(files().read(file), "from another thread\nafterwards\n");
}

TEST(Compression, RefusesCutAndOversizedStreams)
{
    const std::string text(100'000, 'a');
    const std::string packed = *compress(text);
    EXPECT_EQ(decompress(packed), text);
    EXPECT_EQ(decompress(*compress("")), "");
    EXPECT_FALSE(decompress(packed.substr(0, packed.size() - 1)));
    // One byte less than the text needs is refused rather than cut short.
    EXPECT_FALSE(decompress(packed, text.size() - 1));
    EXPECT_FALSE(decompress(""));
}

TEST_F(Storage, DamagedAssetsLoadAsNothing)
{
    struct Kind {
        const char* sample;
        std::function<bool(const std::string&)> loads;
    };
    const Kind kinds[] = {
        {"game.png", [](const std::string& name) { return Sprite::create(name) != nullptr; }},
        {"game.plist", [](const std::string& name) { return spriteFrames().addSheet(name); }},
        {"game.plist", [](const std::string& name) { return ParticleSystem::create(name) != nullptr; }},
        {"game.plist", [](const std::string& name) { return ModelSprite::create(name) || Armature::load(name); }},
        {"Font/AGENCYB.TTF", [](const std::string& name) { return Label::create("text", name, 20) != nullptr; }},
        {"audio/menu-click.ogg", [](const std::string& name) { return OggStream::open(name) != nullptr; }},
        {"kit_sampler.csb", [](const std::string& name) { return layouts().load(name) != nullptr; }},
    };
    int count = 0;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.sample);
        ASSERT_TRUE(files().exists(kind.sample));
        EXPECT_FALSE(kind.loads("missing"));
        // Three kinds of damage: empty, cut after 100 bytes, and filled with one byte. Each gets a
        // new name, so that nothing remembered under an earlier name can answer.
        for (const std::string& content :
             {std::string(), files().read(kind.sample).substr(0, 100), std::string(999, '\xa7')})
            EXPECT_FALSE(kind.loads(writeAsset("damaged" + std::to_string(++count), content)));
    }
    // Whole, but its root, which the loader makes a plain node, claims to be a list that holds one item.
    const Node* root = layouts().load(writeAsset("list_root.csb", std::string("\x0a\x04\x08\x09\x1a\x00", 6)));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getChildren().size(), 1u);
}
