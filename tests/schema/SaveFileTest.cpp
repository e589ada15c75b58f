/*
 * Checks the two stored forms of the career, the save file and the text form, in both directions.
 * The file is the serialized message XORed with a repeating key table; the text is a 16-digit size
 * followed by base64. Each test starts from the same message, made longer than the table. Failures
 * must leave the old file alone, and bad input must be reported rather than loaded.
 */
#include "engine/io/AtomicFile.h"
#include "engine/protobuf/KeyTable.h"
#include "engine/protobuf/ProtobufUtils.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "tests/support/EngineTest.h"

#include <sys/resource.h>

#include <csignal>

namespace {

class SaveFile : public EngineTest {
protected:
    SaveFile()
    {
        career->set_playerid("me");
        career->set_playername("Ada");
        for (int i = 0; i < 60; ++i)
            career->add_unlockedraces("cup " + std::to_string(i));
        // A field that the message type does not know; loading and saving must carry it along.
        career->GetReflection()->MutableUnknownFields(career.get())->AddVarint(13, 7);
    }

    // A missing file gives a text that no save equals, so comparisons fail readably.
    std::string onDisk() { return engine::readFile(dataFolder.path() / "save").value_or("no file"); }

    std::shared_ptr<GameStatus> career = std::make_shared<GameStatus>();
};

TEST_F(SaveFile, IsTheCareerXoredWithTheTableAndKeepsUnknownFields)
{
    std::string key(kKeyTableSize, '\0');
    // XOR with zero bytes leaves the table itself in the string.
    scramble(key);
    std::string expected = career->SerializeAsString();
    // Otherwise the key would never wrap round: byte 263 is the first to use key[0] again.
    ASSERT_GT(expected.size(), kKeyTableSize);
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] ^= key[i % 263];

    ASSERT_TRUE(ProtobufUtils::saveProtobufEncrypted(career, "save"));
    EXPECT_EQ(onDisk(), expected);
    EXPECT_NE(onDisk(), career->SerializeAsString());
    EXPECT_EQ(ProtobufUtils::loadProtobufEncrypted("save")->SerializeAsString(), career->SerializeAsString());
}

TEST_F(SaveFile, SurvivesEverySaveThatFails)
{
    ProtobufUtils::saveProtobufEncrypted(career, "save");
    const std::string good = onDisk();

    // A message without its required fields must be refused before the file is touched.
    EXPECT_FALSE(ProtobufUtils::saveProtobufEncrypted(std::make_shared<GameStatus>(), "save"));
    career->mutable_driver()->set_head("no legs");
    EXPECT_FALSE(ProtobufUtils::saveProtobufEncrypted(career, "save"));

    // Makes the message complete again, so that only the write can fail. The new coins would show
    // in the file if it were replaced.
    career->clear_driver();
    career->set_coins(5);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Only the soft limit drops to 100 bytes. The hard one stays, because a process without
    // privileges could not raise it again.
    const rlimit fullDisk{100, before.rlim_max};
    // Writing past the limit raises this signal, which would end the process; ignored, it turns
    // into a write error.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    const bool saved = ProtobufUtils::saveProtobufEncrypted(career, "save");
    // Restored before any check, so that later writes of the process are not cut off.
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_FALSE(saved);
    EXPECT_EQ(onDisk(), good);
}

TEST_F(SaveFile, IsNullWhenMissingAndThrowsWhenDamaged)
{
    EXPECT_EQ(ProtobufUtils::loadProtobufEncrypted("save"), nullptr);

    ProtobufUtils::saveProtobufEncrypted(career, "save");
    // Field 35, an Unlock of type 7 with the id "x".
    std::string unknownUnlock = career->SerializeAsString() + "\x9a\x02\x05\x08\x07\x12\x01x";
    // Scrambled like a real save, so that it gets through to the parser and fails there on the
    // type.
    scramble(unknownUnlock);
    // The cases are an empty file, a cut one, one that was not scrambled and one with an unknown
    // type. The list is built before the loop first overwrites the file, so onDisk() still reads
    // the good save.
    for (const std::string& damaged :
         {std::string(), onDisk().substr(0, 15), career->SerializeAsString(), unknownUnlock}) {
        dataFolder.write("save", damaged);
        EXPECT_THROW(ProtobufUtils::loadProtobufEncrypted("save"), std::exception);
    }
    EXPECT_TRUE(logged("ERROR: Failed to parse protobuf file: save"));
}

TEST_F(SaveFile, TextFormRoundTripsAndRefusesBadText)
{
    const std::string text = ProtobufUtils::saveProtobufZippedBase64(career);
    const std::string body = text.substr(16);
    // Base64 turns each started group of three bytes into four characters: a size of 10 gives 16.
    EXPECT_EQ((std::stoul(text.substr(0, 16)) + 2) / 3 * 4, body.size());
    EXPECT_EQ(ProtobufUtils::loadProtobufZippedBase64(text)->SerializeAsString(), career->SerializeAsString());

    // Too short to hold the size, it is turned down without a log entry.
    EXPECT_EQ(ProtobufUtils::loadProtobufZippedBase64(text.substr(0, 15)), nullptr);
    EXPECT_FALSE(logged("base64"));
    // The sizes are far too large, 2^32 + 1, which 32 bits would cut to 1, and 9, which does not
    // fit the body. The others have no body or a character outside the alphabet.
    for (const std::string& bad : {text.substr(0, 16), "9999999999999999" + body, "0000004294967297" + body,
                                   "0000000000000009" + body, text.substr(0, 16) + "!" + body})
        EXPECT_EQ(ProtobufUtils::loadProtobufZippedBase64(bad), nullptr) << bad;
    EXPECT_TRUE(logged("ERROR: Failed to parse protobuf base64 string"));
}

} // namespace
