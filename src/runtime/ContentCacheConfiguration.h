#pragma once

#include "runtime/AssetHolder.h"

namespace Kestrix::Sdk {

/// How many files of each content type are kept on the device. The first entry of a type decides; without one, or with
/// fewer than one item, the type is not cached.
class ContentCacheConfiguration final : public Core::AssetHolder<ContentCacheConfiguration> {
public:
    struct ContentTypeConfiguration {
        static void Describe(TypeBuilder<ContentTypeConfiguration>& type);

        std::string ContentType;
        int MaxCacheItems = 0;
    };

    static void Describe(TypeBuilder<ContentCacheConfiguration>& type);

    List<ContentTypeConfiguration> ContentTypes;
};

}  // namespace Kestrix::Sdk
