/*
 * Measures a serialised message by walking its bytes along the descriptor, without building any
 * object of it. message() reads the fields of one level and delimitedField() goes down into
 * sub-messages by calling it again; all levels share one input and one set of totals. A bound
 * passed sets `exceeded`, which alone decides the result: malformed bytes just end the walk.
 */
#include "engine/protobuf/WireBounds.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedInputStream;

// Each step is false where walking ends: at a bound, or where the bytes stop making sense, as a parser stops there too.
struct Walk {
    CodedInputStream input;
    const WireBounds& bounds;
    std::size_t messages = 0;
    std::size_t elements = 0;
    bool exceeded = false;

    bool within(bool fits)
    {
        // Never reset, so it outlasts the return through the outer levels.
        exceeded |= !fits;
        return fits;
    }

    bool message(const Descriptor& type, int depth)
    {
        while (const std::uint32_t tag = input.ReadTag()) {
            const auto number = static_cast<int>(WireFormatLite::GetTagFieldNumber(tag));
            const FieldDescriptor* field = type.FindFieldByNumber(number);
            const bool delimited = WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED;
            std::uint32_t length = 0;
            // Fields unknown to the type are skipped below without being counted.
            if (field && delimited) {
                if (!input.ReadVarint32(&length) || !delimitedField(*field, length, depth))
                    return false;
            } else if ((field && field->is_repeated() && !within(++elements <= bounds.maxElements)) ||
                       !WireFormatLite::SkipField(&input, tag)) {
                return false;
            }
        }
        return true;
    }

    bool delimitedField(const FieldDescriptor& field, std::uint32_t length, int depth)
    {
        if (field.type() == FieldDescriptor::TYPE_MESSAGE) {
            // The top message has depth 0, so a maxDepth of 2 admits a sub-message within a
            // sub-message and nothing deeper.
            if (!within(++messages <= bounds.maxMessages && depth < bounds.maxDepth))
                return false;
            const CodedInputStream::Limit limit = input.PushLimit(static_cast<int>(length));
            // message() also returns true at a zero tag, so the bytes left over tell whether the
            // sub-message was read to its end.
            const bool walked = message(*field.message_type(), depth + 1) && input.BytesUntilLimit() == 0;
            input.PopLimit(limit);
            return walked;
        }
        if (field.type() == FieldDescriptor::TYPE_STRING && !within(length <= bounds.maxStringBytes))
            return false;
        if (field.is_repeated()) {
            // A packed run holds at most one element a byte.
            const bool packed =
                field.type() != FieldDescriptor::TYPE_STRING && field.type() != FieldDescriptor::TYPE_BYTES;
            // An upper estimate: a 12-byte run of floats counts as 12 elements, though it holds
            // three.
            elements += packed ? length : 1;
            if (!within(elements <= bounds.maxElements))
                return false;
        }
        return input.Skip(static_cast<int>(length));
    }
};

} // namespace

bool fitsWireBounds(std::span<const char> wire, const Descriptor& type, const WireBounds& bounds)
{
    Walk walk{CodedInputStream(reinterpret_cast<const std::uint8_t*>(wire.data()), static_cast<int>(wire.size())),
              bounds};
    walk.message(type, 0);
    return !walk.exceeded;
}
