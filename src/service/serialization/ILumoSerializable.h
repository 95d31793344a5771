#pragma once

namespace Lumo::Sdk {

/// Lets a class that is no model, command or message travel as a typed payload. Name it as a base in the description.
class ILumoSerializable {
public:
    virtual ~ILumoSerializable() = default;
};

}  // namespace Lumo::Sdk
