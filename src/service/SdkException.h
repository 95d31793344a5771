#pragma once

#include "core/Errors.h"

namespace Lumo::Sdk {

/// A failure of the service core itself.
struct SdkException : Exception {
    using Exception::Exception;
};

struct DiscoveryException : SdkException {
    using SdkException::SdkException;
};

/// A concurrent discovery record changed between reading and saving it.
struct DiscoverableConflictException : DiscoveryException {
    using DiscoveryException::DiscoveryException;
};

/// A failure to write or read JSON, with what is needed to find its cause.
struct SdkSerializerException : Exception {
    std::string TypeName;
    /// The payload as text; a placeholder when writing.
    std::string Payload;

    using Exception::Exception;
    SdkSerializerException(std::string message, std::string typeName, std::string payload, std::exception_ptr inner)
        : Exception(std::move(message), std::move(inner)), TypeName(std::move(typeName)), Payload(std::move(payload)) {}

    std::string ToString() const override {
        const std::string cause = Inner() ? "The inner exception is: " + ErrorText(Inner()) : "";
        return "SdkSerializerException for type " + TypeName + ". " + cause + " The payload is: " + Payload;
    }
};

}  // namespace Lumo::Sdk
