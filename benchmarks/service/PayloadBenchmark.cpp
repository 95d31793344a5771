/*
 * Compares a typed model's round trip through text with that of the bare JSON library. A chest of
 * items is built up to about 500,000 bytes, serialized once and parsed into a plain document; then
 * each of 100 rounds times both sides, and the best times give a figure in milliseconds and a
 * ratio.
 */
#include <algorithm>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "Figure.h"
#include "service/serialization/JsonSerializer.h"
#include "support/service/Sample.h"

using namespace Lumo::Sdk;

namespace {

constexpr size_t c_payloadSize = 500'000;

Shared<Sample::Item> MakeItem(int number) {
    auto item = New<Sample::Item>();
    item->RefId = number;
    item->Name = Format("Item_{0:D5}", number);
    item->Weight = static_cast<float>(number) / 8;
    item->Power = FixedPoint(number) / 3;
    item->Maker = Guid::NewGuid();
    item->Slots = List<int32_t>{number, 2, 3, 4};
    item->Notes = {{1, "found"}, {2, "sold"}};
    return item;
}

Sample::Chest MakeLargeModel() {
    Sample::Chest chest;
    for (size_t size = 0; size < c_payloadSize;) {
        chest.Items.Add(MakeItem(chest.Items.Count()));
        // Adds each item's own text, so the loop stops with the item that reaches the limit.
        size += JsonSerializer::Default().Serialize(chest.Items.back()).size();
    }
    return chest;
}

/// Writing and reading a model, against the JSON library alone on the same text. Each side counts its best round, so a
/// busy machine slows neither.
void PayloadRoundTrip(benchmark::State& state) {
    const JsonSerializer serializer;
    const Sample::Chest chest = MakeLargeModel();
    const boost::json::value document = boost::json::parse(std::string(AsText(serializer.Serialize(chest))));

    // Larger than any time, so the first round replaces it.
    double typed = HUGE_VAL;
    double bare = HUGE_VAL;
    for ([[maybe_unused]] auto iteration : state) {
        typed = std::min(
            typed, MeasureMilliseconds([&] {
                // DoNotOptimize keeps the compiler from dropping a result that nobody reads.
                benchmark::DoNotOptimize(serializer.DeserializeWithType<Model>(serializer.SerializeWithType(chest)));
            }));
        bare = std::min(bare, MeasureMilliseconds([&] {
                            benchmark::DoNotOptimize(boost::json::parse(boost::json::serialize(document)));
                        }));
    }
    ReportFigure(state, "payload.round_trip", typed, "ms");
    // 12 ms against 4 ms give 3.
    ReportFigure(state, "payload.round_trip_ratio", typed / bare, "x");
}
BENCHMARK(PayloadRoundTrip)->Iterations(100);

}  // namespace
