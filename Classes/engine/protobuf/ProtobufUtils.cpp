#include "engine/protobuf/ProtobufUtils.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/Compression.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/protobuf/KeyTable.h"
#include "engine/protobuf/dnw2_messages.pb.h"

#include <google/protobuf/stubs/strutil.h>

#include <charconv>

using namespace engine;

namespace {

constexpr std::size_t kLengthDigits = 16;

std::shared_ptr<GameStatus> parseCareer(const std::string& bytes)
{
    auto career = std::make_shared<GameStatus>();
    return career->ParsePartialFromString(bytes) && career->IsInitialized() ? career : nullptr;
}

std::shared_ptr<GameStatus> parseTextForm(const std::string& text)
{
    std::uint64_t length = 0;
    std::from_chars(text.data(), text.data() + kLengthDigits, length);

    std::string stream;
    if (!google::protobuf::Base64Unescape(text.substr(kLengthDigits), &stream) || length > stream.size()) {
        return nullptr;
    }
    stream.resize(length);
    KeyTable::scramble(stream);
    return parseCareer(decompress(stream).value_or(""));
}

} // namespace

void ProtobufUtils::xorBuffer(char* data, int size)
{
    if (size > 0) {
        KeyTable::scramble({data, static_cast<std::size_t>(size)});
    }
}

bool ProtobufUtils::saveProtobufEncrypted(const MessagePtr& message, const std::string& fileName)
{
    std::string bytes;
    try {
        bytes = message->SerializePartialAsString();
    } catch (const std::exception& error) {
        log("EXCEPTION %s", error.what());
    }
    if (bytes.empty()) {
        return false;
    }
    if (!message->IsInitialized()) {
        log("ERROR: Not saving %s, which lacks %s", fileName.c_str(), message->InitializationErrorString().c_str());
        return false;
    }
    KeyTable::scramble(bytes);
    return writeFileAtomically(files().getWritablePath() + fileName, bytes);
}

std::shared_ptr<GameStatus> ProtobufUtils::loadProtobufEncrypted(const std::string& fileName)
{
    const std::filesystem::path path = files().getWritablePath() + fileName;
    std::error_code ignored;
    if (std::filesystem::status(path, ignored).type() == std::filesystem::file_type::not_found) {
        return nullptr;
    }
    std::optional<std::string> bytes = readFile(path);
    if (!bytes) {
        throw std::exception();
    }
    KeyTable::scramble(*bytes);
    auto career = parseCareer(*bytes);
    if (!career) {
        log("ERROR: Failed to parse protobuf file: %s", fileName.c_str());
        throw std::exception();
    }
    return career;
}

std::string ProtobufUtils::saveProtobufZippedBase64(const MessagePtr& message)
{
    std::string bytes;
    try {
        bytes = message->SerializePartialAsString();
    } catch (const std::exception& error) {
        log("ERROR: Protobuf serialization exception: %s", error.what());
    }
    std::optional<std::string> stream = bytes.empty() ? std::nullopt : compress(bytes);
    if (!stream) {
        return {};
    }
    KeyTable::scramble(*stream);
    std::string encoded;
    google::protobuf::Base64Escape(*stream, &encoded);

    const std::string length = std::to_string(stream->size());
    return std::string(kLengthDigits - length.size(), '0') + length + encoded;
}

std::shared_ptr<GameStatus> ProtobufUtils::loadProtobufZippedBase64(const std::string& text)
{
    if (text.size() < kLengthDigits) {
        return nullptr;
    }
    auto career = parseTextForm(text);
    if (!career) {
        log("ERROR: Failed to parse protobuf base64 string");
    }
    return career;
}
