#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "service/content/Content.h"

namespace Lumo::Sdk {

/// Content by its hash. Sessions that share a pool share one object for equal content.
class ContentPool {
public:
    /// Calls `provider` only when the key is new.
    const Content& Add(int64_t key, const std::function<Content()>& provider) {
        if (const Content* stored = TryGet(key)) return *stored;
        return _contents.try_emplace(key, provider()).first->second;
    }
    const Content* TryGet(int64_t key) const {
        const auto found = _contents.find(key);
        return found == _contents.end() ? nullptr : &found->second;
    }

private:
    std::map<int64_t, Content> _contents;
};

}  // namespace Lumo::Sdk
