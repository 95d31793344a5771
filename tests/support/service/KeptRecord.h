#pragma once

#include "service/analytics/Recordable.h"

namespace Testing {

/// An analytics record that keeps its fields, where the client's own discards them.
class KeptRecord final : public Lumo::Sdk::Analytics::Recordable {
    void RecordText(std::string_view key, std::string value) override {
        _fields.Set(std::string(key), std::move(value));
    }
};

}  // namespace Testing
