/*
 * Writes the root model and the models it refers to dynamically as one JSON text, and compares two
 * such texts field by field. The device's text is taken beforehand and passed in, while the
 * service's is made during the comparison.
 */
#include "support/model/Snapshots.h"

#include "core/types/Json.h"
#include "core/types/TypeInfo.h"
#include "model/economy/CashierModel.h"

using namespace Velmora::Model;

namespace Testing {

std::string SnapshotOf(const VelmoraModel& root) {
    std::string json = R"({"Root":)" + Json::Write(root);
    for (const auto& ref : root.GetDynamicRefs()) {
        // An empty reference is left out; the others are keyed by type name.
        if (const auto model = ref.GetObject())
            json += Format(R"(,"{0}":{1})", model->GetType().Name(), Json::Write(*model));
    }
    return json + '}';
}

List<std::string> DifferencesFromService(const VelmoraModel& device, const std::string& snapshot,
                                         const VelmoraModel& service) {
    const std::string theirs = SnapshotOf(service);
    if (theirs == snapshot) return {};
    List<std::string> differences = Json::Differences(snapshot, theirs);

    // A collected item and its twin in the inventory are one object until a load parts them.
    for (int i = 0; device.Cashier && i < device.Cashier->RewardEntries.Count(); ++i) {
        if (!device.Cashier->RewardEntries[i]->IsConsumed()) continue;
        // Paths start with "Root" because `SnapshotOf` files the root model under that key. The
        // closing bracket keeps entry 1 from matching entry 10.
        const std::string items = Format("Root.Cashier.RewardEntries[{0}].RewardItems", i);
        differences.RemoveAll([&](const std::string& line) { return line.starts_with(items); });
    }
    return differences;
}

}  // namespace Testing
