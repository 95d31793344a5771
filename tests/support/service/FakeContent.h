#pragma once

#include "core/Core.h"
#include "service/content/IContentManager.h"

namespace Testing {

/// Content that a test puts in place as objects, and may replace at any time.
class FakeContent final : public Lumo::Sdk::IContentManager {
public:
    void Set(std::string_view path, Lumo::Sdk::Content content) {
        _contents.Set(std::string(path), std::move(content));
    }

    /// The table at `T::Path()`, to be filled or changed; it starts empty.
    template <class T>
    T& Edit() {
        if (!_contents.Contains(T::Path())) Set(T::Path(), New<T>());
        return *GetContent<T>(T::Path());
    }

    bool IsLoaded(std::string_view path) const override { return _contents.Contains(path); }
    bool ReleaseContent(std::string_view path) override { return _contents.Remove(path); }

private:
    const Lumo::Sdk::Content& Find(std::string_view path, const std::type_info&) const override {
        return _contents.At(path);
    }

    OrderedMap<std::string, Lumo::Sdk::Content> _contents;
};

}  // namespace Testing
