#pragma once

#include <cstdint>
#include <string>

#include "core/io/Bytes.h"
#include "core/types/Enums.h"

namespace Lumo::Sdk {

class ILoggingService;

enum class ModelType : uint8_t { Unknown = 0, Primary = 1, Private = 2 };
ENUM_NAMES(ModelType, Unknown, Primary, Private);

/// A stored model to load.
struct LoadModelDescription {
    std::string Id;
    ModelType Type = ModelType::Unknown;
    ByteView Data;
};

struct LoadModelResult {
    /// What to store back.
    Bytes Data;
};

/// Where the model host saves to.
class ISaveContext {
public:
    virtual ~ISaveContext() = default;
    virtual ILoggingService& LoggingService() = 0;
    /// The primary model.
    virtual void SaveModel(ByteView data) = 0;
    virtual void SaveModel(const std::string& id, ByteView data) = 0;
};

}  // namespace Lumo::Sdk
