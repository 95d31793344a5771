#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/Guid.h"
#include "core/OrderedMap.h"
#include "core/io/Bytes.h"
#include "service/messages/PlatformCommand.h"

namespace Lumo::Sdk {

using StringDictionary = OrderedMap<std::string, std::string>;

/// Writes one frame: a zero byte, the body length, the body (docs/formats.md). A value is written at the width of its
/// own type. The builder borrows its thread's scratch buffer, so a message costs no allocation but the final copy.
class LumoMessageBuilder {
public:
    static constexpr size_t DefaultBufferSize = 1 << 20;

    /// A message from the client to the service.
    static LumoMessageBuilder Command();
    /// A stored record of up to `size` bytes.
    static LumoMessageBuilder Package(size_t size);
    /// A message as the service sends it: the sequence, then `response` without a length.
    static LumoMessageBuilder CommandResponse(int64_t sequence, ByteView response = {});

    LumoMessageBuilder(LumoMessageBuilder&&) = default;
    ~LumoMessageBuilder();

    template <std::integral Integer>
    LumoMessageBuilder& Write(Integer value) {
        return WriteLittleEndian(static_cast<uint64_t>(value), sizeof(Integer));
    }
    LumoMessageBuilder& Write(PlatformCommand type) { return Write(static_cast<uint8_t>(type)); }
    LumoMessageBuilder& Write(const Guid& id);
    /// The text must be UTF-8.
    LumoMessageBuilder& Write(std::string_view text);
    LumoMessageBuilder& Write(std::span<const std::string> texts);
    LumoMessageBuilder& Write(const StringDictionary& entries);
    LumoMessageBuilder& Write(ByteView bytes);
    /// The bytes alone, without their length.
    LumoMessageBuilder& WriteRaw(ByteView bytes);

    /// The finished frame, valid until this builder is written to or destroyed.
    ByteView Build();
    Bytes BuildCopy();

private:
    explicit LumoMessageBuilder(size_t maxSize);
    LumoMessageBuilder& WriteLittleEndian(uint64_t value, size_t width);

    Bytes _buffer;
    size_t _capacity = 0;
};

}  // namespace Lumo::Sdk
