#pragma once

#include <cstddef>
#include <limits>
#include <span>

namespace google::protobuf {
class Descriptor;
}

// What one parsed message may make its reader hold. Parsing makes an object of every sub-message, even an empty one
// of two bytes on the wire, and keeps every element of a repeated field, so the size of a frame alone bounds neither
// memory nor the work of answering it.
struct WireBounds {
    std::size_t maxMessages = std::numeric_limits<std::size_t>::max(); // sub-messages at every depth, all told
    std::size_t maxElements = std::numeric_limits<std::size_t>::max(); // elements of repeated scalar fields, all told
    std::size_t maxStringBytes = std::numeric_limits<std::size_t>::max(); // of each string field; bytes fields are free
    int maxDepth = 100;                                                   // of nested sub-messages
};

// Walks the wire form against the message type without parsing it. False when the bytes would exceed a bound, or are
// malformed past the point where a parser would stop.
bool fitsWireBounds(std::span<const char> wire, const google::protobuf::Descriptor& type, const WireBounds& bounds);
