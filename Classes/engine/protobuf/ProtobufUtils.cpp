/*
 * Turns messages into two stored forms and back. The file form is the serialised message,
 * scrambled; the text form is compressed first, then scrambled, and written in Base64 after its
 * length. Loading undoes the same steps in reverse, and both ways end in parseCareer(). Scrambling
 * starts at the head of the key table each time, so a stored form can be read by itself.
 */
#include "engine/protobuf/ProtobufUtils.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/Compression.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/protobuf/Base64.h"
#include "engine/protobuf/KeyTable.h"
#include "engine/protobuf/dnw2_messages.pb.h"

#include <charconv>

using namespace engine;

namespace {

constexpr std::size_t kPrefixDigits = 16;

// The text of a message, or nothing when serialising throws.
std::optional<std::string> serialise(const google::protobuf::Message& message, const char* failureFormat)
{
    try {
        return message.SerializePartialAsString();
    } catch (const std::exception& error) {
        log(failureFormat, error.what());
        return std::nullopt;
    }
}

// The partial parse lets missing required fields pass, so IsInitialized() has to rule them out.
std::shared_ptr<GameStatus> parseCareer(const std::string& bytes)
{
    auto career = std::make_shared<GameStatus>();
    return career->ParsePartialFromString(bytes) && career->IsInitialized() ? career : nullptr;
}

} // namespace

void ProtobufUtils::xorBuffer(char* data, int size)
{
    // A negative size would turn into a huge unsigned one.
    if (size > 0)
        scramble({data, static_cast<std::size_t>(size)});
}

std::optional<std::string> ProtobufUtils::encryptProtobuf(const MessagePtr& message, const std::string& fileName)
{
    std::optional<std::string> bytes = serialise(*message, "EXCEPTION %s");
    if (!bytes || bytes->empty())
        return std::nullopt;
    if (!message->IsInitialized()) {
        log("ERROR: Not saving %s, which lacks %s", fileName.c_str(), message->InitializationErrorString().c_str());
        return std::nullopt;
    }
    scramble(*bytes);
    return bytes;
}

bool ProtobufUtils::saveProtobufEncrypted(const MessagePtr& message, const std::string& fileName)
{
    const std::optional<std::string> bytes = encryptProtobuf(message, fileName);
    return bytes && writeFileAtomically(files().getWritablePath() + fileName, *bytes);
}

std::shared_ptr<GameStatus> ProtobufUtils::loadProtobufEncrypted(const std::string& fileName)
{
    const std::string path = files().getWritablePath() + fileName;
    // Null only when the file is known to be absent. If the check itself fails, reading is tried,
    // and its failure throws, so that an unreadable save is not taken for no save.
    if (std::error_code error; !std::filesystem::exists(path, error) && !error)
        return nullptr;
    std::optional<std::string> bytes = readFile(path);
    if (!bytes)
        throw std::exception();
    scramble(*bytes);
    std::shared_ptr<GameStatus> career = parseCareer(*bytes);
    if (!career) {
        log("ERROR: Failed to parse protobuf file: %s", fileName.c_str());
        throw std::exception();
    }
    return career;
}

std::string ProtobufUtils::saveProtobufZippedBase64(const MessagePtr& message)
{
    const std::optional<std::string> bytes = serialise(*message, "ERROR: Protobuf serialization exception: %s");
    std::optional<std::string> packed = bytes && !bytes->empty() ? compress(*bytes) : std::nullopt;
    // The empty text is shorter than the prefix, so loading it gives null.
    if (!packed)
        return {};
    scramble(*packed);
    const std::string length = std::to_string(packed->size());
    // The length is that of the packed bytes before Base64: 1234 becomes 0000000000001234.
    return std::string(kPrefixDigits - length.size(), '0') + length +
           base64_encode(reinterpret_cast<const unsigned char*>(packed->data()), packed->size());
}

std::shared_ptr<GameStatus> ProtobufUtils::loadProtobufZippedBase64(const std::string& text)
{
    if (text.size() < kPrefixDigits)
        return nullptr;
    std::uint64_t length = 0;
    std::from_chars(text.data(), text.data() + kPrefixDigits, length);
    std::string packed = base64_decode(text.substr(kPrefixDigits));

    std::shared_ptr<GameStatus> career;
    // A stated length beyond the decoded bytes, as in a text cut short, gives null; a smaller one
    // drops the bytes after it.
    if (length <= packed.size()) {
        packed.resize(length);
        scramble(packed);
        career = parseCareer(decompress(packed).value_or(""));
    }
    if (!career)
        log("ERROR: Failed to parse protobuf base64 string");
    return career;
}
