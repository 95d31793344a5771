#pragma once

#include "core/Core.h"

namespace Kestrix::Sdk::UX::Mvi {

/// Member names and list indices, as in "Items[2].Name" or "Items.2.Name".
class FieldPath : public List<std::string> {
public:
    explicit FieldPath(std::string_view text);
    explicit FieldPath(List<std::string> tokens) : List(std::move(tokens)) {}

    static bool IsIndex(std::string_view token);

    bool EndsInArray() const { return !empty() && IsIndex(back()); }
    /// -1 for an empty path, and 0 for a token that is no 32-bit number.
    int IndexOfLast() const;
    FieldPath Parent() const;
    std::string ToString() const;
};

}  // namespace Kestrix::Sdk::UX::Mvi
