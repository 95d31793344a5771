#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/io/Bytes.h"
#include "core/types/TypeInfo.h"

namespace Lumo::Sdk {

/// The stored form of a model: its type, the data version of its payload, and the payload (docs/formats.md).
struct ModelEnvelope {
    std::string ModelVersion;
    /// Null when the stored name is unknown, or when legacy data came without a default type.
    const TypeInfo* ModelType = nullptr;
    Bytes Payload;
    /// The data was a bare payload, from before there were envelopes.
    bool IsLegacyData = false;

    static Bytes Save(const TypeInfo& modelType, std::string_view version, ByteView data);
    /// Lends the envelope to `store` without copying it, which counts for a model of megabytes.
    static void Save(const TypeInfo& modelType, std::string_view version, ByteView data,
                     const std::function<void(ByteView)>& store);
    static ModelEnvelope Load(ByteView data, const TypeInfo* defaultType);

    Bytes Save() const;
    std::string ToString() const;
};

}  // namespace Lumo::Sdk
