/*
 * Loads the input as a stored model in three ways: as a bare envelope, as a host's root, and as
 * the separate model that a valid root refers to. What loads is saved again, and each way catches
 * its own refusal, so the next still runs.
 */
#include "service/host/ModelEnvelope.h"

#include "support/service/ModelHost.h"
#include "support/service/Sample.h"

using namespace Lumo::Sdk;
using Host = Testing::ModelHostOf<Sample::Hero>;

namespace {

/// A root model that refers to a separately stored one with id 3.
Bytes RootWithChest() {
    Host host;
    host.Run<Sample::StoreItemCommand>(host.Root());
    return host.Save().At("");
}

void LoadAndSave(const OrderedMap<std::string, Bytes>& stored) try {
    Host host;
    host.Load(stored);
    host.Save();
} catch (const Exception&) {
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Bytes root = RootWithChest();
    const Bytes input(data, data + size);
    try {
        ModelEnvelope::Load(input, nullptr).Save();
    } catch (const Exception&) {
    }
    LoadAndSave({{"", input}});
    LoadAndSave({{"", root}, {"3", input}});
    return 0;
}
