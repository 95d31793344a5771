#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "support/core/ScopedVariable.h"

namespace Testing {

/// A self-signed certificate with a fresh key, in a temporary PEM file. Nobody trusts it until `Trust` is called.
class TestCertificate {
public:
    /// `names` in OpenSSL's notation for alternative names.
    explicit TestCertificate(const std::string& names = "DNS:localhost,IP:127.0.0.1");
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    /// Makes it the only trusted certificate of this process (`SSL_CERT_FILE`) for the rest of its life.
    void Trust();

    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    std::optional<ScopedVariable> _trust;
};

}  // namespace Testing
