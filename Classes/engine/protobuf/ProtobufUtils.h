#pragma once

// The schema layer: the messages, the forms in which they are stored, and what client and server must compute alike.
// It needs nothing of the game, and of the engine only files, compression and the log.

#include <memory>
#include <optional>
#include <string>

namespace google::protobuf {
class Message;
}
class GameStatus;

// The scrambled save file, and a text form of the same. No state; any thread.
class ProtobufUtils {
public:
    using MessagePtr = std::shared_ptr<const google::protobuf::Message>;

    static void xorBuffer(char* data, int size);

    // Replaces the file of that name in the writable folder, whole or not at all. A message that lacks a required field
    // could never be loaded and is refused; an empty one writes nothing.
    static bool saveProtobufEncrypted(const MessagePtr& message, const std::string& fileName);
    // The bytes that saveProtobufEncrypted writes, or nothing when it would refuse the message.
    static std::optional<std::string> encryptProtobuf(const MessagePtr& message, const std::string& fileName);
    // Null when there is no such file. Throws std::exception when it is unreadable or damaged.
    static std::shared_ptr<GameStatus> loadProtobufEncrypted(const std::string& fileName);

    // Sixteen digits that give the length of the scrambled, compressed message, then that in Base64.
    static std::string saveProtobufZippedBase64(const MessagePtr& message);
    // Null for any other text.
    static std::shared_ptr<GameStatus> loadProtobufZippedBase64(const std::string& text);
};
