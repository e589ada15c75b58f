#pragma once

// The schema layer: the messages of saves, replays and the wire (dnw2_messages.proto), and everything that the game and
// its server must do alike.
//
//   ProtobufUtils, KeyTable       the scrambled save file
//   MessageType, FrameStream      the protocol and its framing
//   ReplayPacking                 a replay's frames, packed and unpacked
//   TournamentDraw, ChallengeTally  rules that both sides compute
//
// It uses only the engine's base (files, compression, log), so the server links it without the rest.

#include <memory>
#include <string>

class GameStatus;

namespace google::protobuf {
class Message;
}

// Messages as files in the writable folder, and as text. Any thread, but one save of a name at a time.
class ProtobufUtils {
public:
    using MessagePtr = std::shared_ptr<const google::protobuf::Message>;

    // Scrambles or unscrambles in place, from the start of the key table.
    static void xorBuffer(char* data, int size);

    // Replaces the file whole or not at all. A message that is empty, or could not be loaded again because it lacks a
    // required field, is not written.
    static bool saveProtobufEncrypted(const MessagePtr& message, const std::string& fileName);
    // Null when there is no such file. Throws std::exception when it is unreadable or damaged.
    static std::shared_ptr<GameStatus> loadProtobufEncrypted(const std::string& fileName);

    // Sixteen digits of length, then the Base64 of the compressed and scrambled message. Empty on failure.
    static std::string saveProtobufZippedBase64(const MessagePtr& message);
    // Null for a text that holds no whole career.
    static std::shared_ptr<GameStatus> loadProtobufZippedBase64(const std::string& text);
};
