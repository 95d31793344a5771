/*
 * Converts bytes to and from Base64, hexadecimal and gzip, and computes digests and checksums,
 * with OpenSSL and zlib. The functions share no state, and the decoders throw FormatException for
 * malformed input. Gzip and Gunzip hand their zlib stream to a ScopeExit, which releases it on
 * every way out.
 */
#include "core/io/Bytes.h"

#include <openssl/evp.h>
#define ZLIB_CONST
#include <zlib.h>

#include <charconv>

#include "core/Errors.h"
#include "core/ScopeExit.h"

inline namespace Core {
namespace {

// Adding 16 selects the gzip header and trailer instead of zlib's own.
constexpr int c_gzipWindowBits = MAX_WBITS + 16;

Bytes Digest(ByteView bytes, const EVP_MD* algorithm) {
    Bytes digest(EVP_MD_get_size(algorithm));
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, algorithm, nullptr)) {
        throw NotSupportedException("The digest is not available.");
    }
    return digest;
}

}  // namespace

std::string ToBase64(ByteView bytes) {
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8. The
    // encoder's closing null lands on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<uint8_t*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    return text;
}

Bytes FromBase64(std::string_view text) {
    if (text.empty()) return {};
    // Counts from the first '=' to the end: "QQ==" gives 2, and text without one gives 0 because
    // npos is capped at the size.
    const size_t padding = text.size() - std::min(text.find('='), text.size());
    const bool wellPadded = text.size() % 4 == 0 && padding <= 2 && (padding == 0 || text.back() == '=');
    Bytes bytes(text.size() / 4 * 3);
    if (!wellPadded ||
        EVP_DecodeBlock(bytes.data(), AsBytes(text).data(), static_cast<int>(text.size())) != std::ssize(bytes)) {
        throw FormatException("The text is not valid Base64.");
    }
    // The decoder turns padding into zero bytes: "QQ==" decodes to 3 bytes, of which 1 is kept.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string ToHex(ByteView bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

Bytes FromHex(std::string_view text) {
    if (text.size() % 2 != 0) throw FormatException("Hexadecimal text has two digits a byte.");
    Bytes bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char* pair = text.data() + 2 * i;
        // Parsing stops at the first character that is not a digit, so "1g" ends one short and is
        // refused.
        if (std::from_chars(pair, pair + 2, bytes[i], 16).ptr != pair + 2) {
            throw FormatException("The text is not hexadecimal.");
        }
    }
    return bytes;
}

Bytes Md5(ByteView bytes) {
    return Digest(bytes, EVP_md5());
}

Bytes Sha1(ByteView bytes) {
    return Digest(bytes, EVP_sha1());
}

uint32_t Crc32(ByteView bytes) {
    return static_cast<uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

Bytes Gzip(ByteView bytes) {
    z_stream stream{.next_in = bytes.data(), .avail_in = static_cast<uInt>(bytes.size())};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, c_gzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();
    }
    const ScopeExit release([&] { deflateEnd(&stream); });

    Bytes packed(deflateBound(&stream, bytes.size()));
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    return packed;
}

Bytes Gunzip(ByteView bytes, size_t maxSize) {
    z_stream stream{.next_in = bytes.data(), .avail_in = static_cast<uInt>(bytes.size())};
    if (inflateInit2(&stream, c_gzipWindowBits) != Z_OK) throw std::bad_alloc();
    const ScopeExit release([&] { inflateEnd(&stream); });

    Bytes unpacked;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        uint8_t chunk[16 * 1024];
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        // Truncated input ends up here too: without more input inflate returns Z_BUF_ERROR, so the
        // loop cannot spin.
        if (status != Z_OK && status != Z_STREAM_END) throw FormatException("The gzip data is damaged.");
        // Checked before the chunk is kept, so `unpacked` never grows past `maxSize`.
        if (stream.total_out > maxSize) throw FormatException("The gzip data inflates beyond its limit.");
        unpacked.insert(unpacked.end(), chunk, stream.next_out);
    }
    return unpacked;
}

}  // namespace Core
