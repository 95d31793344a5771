#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/Core.h"
#include "service/models/ModelRef.h"

namespace Lumo::Sdk {

/// Gathers single items and lists of items into one sequence, leaving out what is absent: `return {Player, Items};`.
template <class Item>
class Gathered {
public:
    Gathered() = default;
    template <class... Sources>
    Gathered(const Sources&... sources) {
        (Add(sources), ...);
    }

    template <class Source>
    Gathered& Add(const Source& source) {
        if constexpr (std::is_convertible_v<const Source&, Item>) {
            if (source) _items.push_back(source);
        } else if constexpr (requires { source.second; }) {
            Add(source.second);
        } else if constexpr (requires { source.begin(); }) {
            for (const auto& element : source) Add(element);
        } else if (source) {
            Add(*source);
        }
        return *this;
    }

    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }

private:
    std::vector<Item> _items;
};

using ModelList = Gathered<Shared<Model>>;
using ModelRefList = Gathered<ModelRefBase>;

/// A piece of one player's state. Only commands change it.
class Model : public Object {
public:
    /// Unique among the player's models; 0 until the model host has registered this one.
    int64_t RefId = 0;

    /// The models stored inside this one, which are registered with it.
    virtual ModelList GetModels() const;
    /// The references to models that this one owns but that are stored on their own.
    virtual ModelRefList GetDynamicRefs() const;

    static void Describe(TypeBuilder<Model>& type);
};

}  // namespace Lumo::Sdk
