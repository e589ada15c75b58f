#include "engine/protobuf/ProtobufUtils.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "tests/support/EngineTest.h"

#include <benchmark/benchmark.h>
#include <google/protobuf/text_format.h>

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Sets every field, and gives every list of records or ids that many rows; a row's own lists get a quarter.
void fill(Message& message, int rows)
{
    const auto& reflection = *message.GetReflection();
    for (int i = 0; i < message.GetDescriptor()->field_count(); ++i) {
        const FieldDescriptor* field = message.GetDescriptor()->field(i);
        const bool repeated = field->is_repeated();
        for (int row = 0; row < (repeated ? rows : 1); ++row) {
            const std::string id = "some_long_id_" + std::to_string(row);
            if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE)
                fill(repeated ? *reflection.AddMessage(&message, field) : *reflection.MutableMessage(&message, field),
                     rows / 4);
            else if (field->cpp_type() == FieldDescriptor::CPPTYPE_STRING)
                repeated ? reflection.AddString(&message, field, id) : reflection.SetString(&message, field, id);
            else if (!repeated)
                google::protobuf::TextFormat::ParseFieldValueFromString(
                    field->enum_type() ? field->enum_type()->value(0)->name() : "1", field, &message);
        }
    }
}

// Saves and loads a career that is larger than one that owns everything. The CPU time leaves out the wait for the disk.
void SaveCareer(benchmark::State& state)
{
    const EngineHarness harness;
    const auto career = std::make_shared<GameStatus>();
    fill(*career, 24);
    for (auto _ : state) {
        if (!ProtobufUtils::saveProtobufEncrypted(career, "career") || !ProtobufUtils::loadProtobufEncrypted("career"))
            state.SkipWithError("the career did not come back");
    }
    state.counters["bytes"] = career->ByteSizeLong();
}
BENCHMARK(SaveCareer)->Unit(benchmark::kMillisecond);

} // namespace
