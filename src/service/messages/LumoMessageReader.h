#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Guid.h"
#include "core/OrderedMap.h"
#include "core/io/Bytes.h"

namespace Lumo::Sdk {

/// Reads one frame (docs/formats.md) in place; the bytes must outlive the reader. Safe on any input: every read gives
/// a value or throws. Only length-prefixed values are held to the frame's end; the others stop at the array's end.
class LumoMessageReader {
public:
    /// With `headerSize` 0, or fewer than four bytes, there is no frame and the whole array is the body.
    explicit LumoMessageReader(ByteView message, size_t offset = 0, size_t headerSize = 1);
    explicit LumoMessageReader(Bytes&&, size_t = 0, size_t = 1) = delete;

    uint8_t ReadByte() { return static_cast<uint8_t>(ReadLittleEndian(1)); }
    bool ReadBool() { return ReadByte() != 0; }
    int16_t ReadInt16() { return static_cast<int16_t>(ReadLittleEndian(2)); }
    uint16_t ReadUInt16() { return static_cast<uint16_t>(ReadLittleEndian(2)); }
    int32_t ReadInt32() { return static_cast<int32_t>(ReadLittleEndian(4)); }
    uint32_t ReadUInt32() { return static_cast<uint32_t>(ReadLittleEndian(4)); }
    int64_t ReadInt64() { return static_cast<int64_t>(ReadLittleEndian(8)); }
    uint64_t ReadUInt64() { return ReadLittleEndian(8); }
    Guid ReadGuid();

    /// At the frame's end these give an empty value, which is how optional trailing fields are read.
    ByteView ReadBytes();
    Bytes ReadBytesCopy();
    std::string ReadString();

    /// The next `count` bytes, which have no length before them.
    Bytes ReadBytesCopy(size_t count);
    std::vector<std::string> ReadStringArray();
    OrderedMap<std::string, std::string> ReadDictionary();

    bool HasMoreData() const { return static_cast<int64_t>(_readOffset) < _frameEnd; }
    ByteView Header() const { return _header; }
    ByteView GetRaw() const { return _message; }
    /// A reader of the frame that follows this one in the array, if there is one. Throws for a frame whose length is
    /// negative.
    std::optional<LumoMessageReader> TryReadNextMessage() const;

private:
    ByteView Take(size_t count);
    uint64_t ReadLittleEndian(size_t width);

    ByteView _message;
    ByteView _header;
    size_t _readOffset = 0;
    /// As the frame gives it; negative in a faulty frame, which then has no body.
    int32_t _messageLength = 0;
    /// Where the frame claims to end, which may lie beyond the array.
    int64_t _frameEnd = 0;
};

}  // namespace Lumo::Sdk
