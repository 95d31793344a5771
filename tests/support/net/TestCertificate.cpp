/*
 * Generates a key and a certificate signed with it, and writes both to one temporary PEM file,
 * from which a server can load the two. The file exists as long as the object. `Trust` points
 * OpenSSL's environment variable at it.
 */
#include "support/net/TestCertificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <memory>

#include "core/Errors.h"

namespace Testing {
namespace {

constexpr long c_day = 24 * 60 * 60;

// Turns the null with which OpenSSL reports failure into an exception, and otherwise ties the
// object to its release function.
template <class T>
auto Own(T* pointer, void (*release)(T*)) {
    if (!pointer) throw IOException("Cannot make a test certificate");
    return std::unique_ptr<T, void (*)(T*)>(pointer, release);
}

}  // namespace

TestCertificate::TestCertificate(const std::string& names) {
    const auto key = Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    const auto certificate = Own(X509_new(), X509_free);
    const auto alternativeNames =
        Own(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, names.c_str()), X509_EXTENSION_free);

    X509* x509 = certificate.get();
    X509_set_version(x509, X509_VERSION_3);
    // Valid from a day ago until a day from now.
    X509_gmtime_adj(X509_getm_notBefore(x509), -c_day);
    X509_gmtime_adj(X509_getm_notAfter(x509), c_day);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(x509), "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Tests"), -1, -1, 0);
    X509_set_issuer_name(x509, X509_get_subject_name(x509));
    X509_set_pubkey(x509, key.get());
    X509_add_ext(x509, alternativeNames.get(), -1);
    // The signature covers the fields set above, so signing has to come last.
    X509_sign(x509, key.get(), EVP_sha256());

    std::string path = std::filesystem::temp_directory_path() / "velmora-certificate-XXXXXX";
    // `mkstemp` replaces the X's in `path` itself, which is why the final name can be kept below.
    const auto file = Own(BIO_new_fd(mkstemp(path.data()), BIO_CLOSE), BIO_free_all);
    PEM_write_bio_X509(file.get(), x509);
    PEM_write_bio_PrivateKey(file.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    _file = path;
}

TestCertificate::~TestCertificate() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(_file, ignored);
}

void TestCertificate::Trust() {
    _trust.emplace("SSL_CERT_FILE", _file);
}

}  // namespace Testing
