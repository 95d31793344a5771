#pragma once

#include <string_view>

#include "service/content/Content.h"

namespace Lumo::Sdk {

/// The loaded content, by path. Everybody shares these objects, so nobody changes them.
class IContentManager {
public:
    virtual ~IContentManager() = default;

    /// Throws when nothing was loaded under the path, or something that is no T.
    template <class T>
    Shared<T> GetContent(std::string_view path) const {
        return Find(path, typeid(T)).template Cast<T>();
    }
    /// Content whose class knows its own path. It lives as long as the session.
    template <class T>
    const T& Table() const {
        return *GetContent<T>(T::Path());
    }

    virtual bool IsLoaded(std::string_view path) const = 0;
    virtual bool ReleaseContent(std::string_view path) = 0;

private:
    /// `wanted` is for the error message.
    virtual const Content& Find(std::string_view path, const std::type_info& wanted) const = 0;
};

}  // namespace Lumo::Sdk
