/*
 * Converts between bytes and Base64 text, encoding through protobuf and decoding by hand.
 */
#include "engine/protobuf/Base64.h"

#include <google/protobuf/stubs/strutil.h>

std::string base64_encode(const unsigned char* bytes, unsigned length)
{
    std::string text;
    // The last argument asks for padding with "=".
    google::protobuf::Base64Escape(bytes, static_cast<int>(length), &text, true);
    return text;
}

std::string base64_decode(const std::string& text)
{
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned bits = 0;
    int bitCount = 0;
    for (const char character : text) {
        const std::size_t value = kAlphabet.find(character);
        if (value == std::string_view::npos)
            break;
        // Each character adds 6 bits, and a byte is taken once 8 are there. For "TW" that is 19
        // and 22, so 1238, and shifting off 4 bits gives 77, "M". Older bits fall away in the
        // cast, and fewer than 8 left at the end are dropped.
        bits = bits << 6 | value;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes += static_cast<char>(bits >> bitCount);
        }
    }
    return bytes;
}
