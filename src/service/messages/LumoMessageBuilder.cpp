/*
 * Builds a frame in a byte buffer that starts with room for the header and the length. The writes
 * end in WriteRaw, the one place that appends and checks the limit, and Build fills in the length
 * last. The buffer is taken from the thread on construction and handed back on destruction, so its
 * memory is reused from message to message.
 */
#include "service/messages/LumoMessageBuilder.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/text/Strings.h"

namespace Lumo::Sdk {
namespace {

constexpr size_t c_headerSize = 1;
constexpr size_t c_messageLengthSize = 4;
constexpr size_t c_responseBufferSize = 5 << 20;

/// A thread's builders may write as much as the largest of them ever asked for.
thread_local size_t s_threadCapacity = LumoMessageBuilder::DefaultBufferSize;
thread_local Bytes s_threadBuffer;

}  // namespace

LumoMessageBuilder::LumoMessageBuilder(size_t maxSize) {
    if (maxSize < c_headerSize) throw ArgumentException("Message header size exceeds maximum message size");
    // The limit covers the whole frame, so the body gets five bytes less. INT32_MAX keeps the
    // length within the signed 32 bits that the reader expects.
    _capacity = s_threadCapacity = std::max(s_threadCapacity, std::min<size_t>(maxSize, INT32_MAX));
    // Leaves the thread with an empty buffer, so a second builder alive on the same thread gets
    // its own memory.
    _buffer.swap(s_threadBuffer);
    // Drops the bytes of the previous message but keeps the memory.
    _buffer.assign(c_headerSize + c_messageLengthSize, 0);
}

LumoMessageBuilder::~LumoMessageBuilder() {
    // Of several builders alive at once, the largest buffer is the one that stays.
    if (_buffer.capacity() > s_threadBuffer.capacity()) _buffer.swap(s_threadBuffer);
}

LumoMessageBuilder LumoMessageBuilder::Command() {
    return LumoMessageBuilder(DefaultBufferSize);
}

LumoMessageBuilder LumoMessageBuilder::Package(size_t size) {
    return LumoMessageBuilder(size);
}

LumoMessageBuilder LumoMessageBuilder::CommandResponse(int64_t sequence, ByteView response) {
    LumoMessageBuilder builder(c_responseBufferSize);
    builder.Write(sequence).WriteRaw(response);
    return builder;
}

LumoMessageBuilder& LumoMessageBuilder::WriteLittleEndian(uint64_t value, size_t width) {
    uint8_t bytes[sizeof value];
    // Lowest byte first: 0x0102 at width 2 becomes 02 01.
    for (size_t i = 0; i < width; ++i) bytes[i] = static_cast<uint8_t>(value >> 8 * i);
    return WriteRaw({bytes, width});
}

LumoMessageBuilder& LumoMessageBuilder::Write(const Guid& id) {
    return WriteRaw(id.ToByteArray());
}

LumoMessageBuilder& LumoMessageBuilder::Write(std::string_view text) {
    if (!Strings::IsValidUtf8(text)) throw FormatException("Text is not valid UTF-8");
    return Write(AsBytes(text));
}

LumoMessageBuilder& LumoMessageBuilder::Write(std::span<const std::string> texts) {
    Write(static_cast<int32_t>(texts.size()));
    for (const std::string& text : texts) Write(text);
    return *this;
}

LumoMessageBuilder& LumoMessageBuilder::Write(const StringDictionary& entries) {
    // Checked before the cast, which would turn 65536 into a count of 0.
    if (entries.Count() > UINT16_MAX) throw ArgumentOutOfRangeException("A dictionary holds at most 65535 entries");
    Write(static_cast<uint16_t>(entries.Count()));
    for (const auto& [key, value] : entries) Write(key).Write(value);
    return *this;
}

LumoMessageBuilder& LumoMessageBuilder::Write(ByteView bytes) {
    return Write(static_cast<int32_t>(bytes.size())).WriteRaw(bytes);
}

LumoMessageBuilder& LumoMessageBuilder::WriteRaw(ByteView bytes) {
    // The size never exceeds the capacity, so this subtraction cannot wrap, while a sum might. On
    // failure, parts already written, such as a length prefix, stay in the buffer.
    if (bytes.size() > _capacity - _buffer.size())
        throw ArgumentOutOfRangeException("Message exceeds maximum message size");
    _buffer.insert(_buffer.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteView LumoMessageBuilder::Build() {
    const size_t length = _buffer.size() - c_headerSize - c_messageLengthSize;
    // Overwrites the placeholder and appends nothing, so Build may be called again after more
    // writes. A body of three bytes gives 03 00 00 00.
    for (size_t i = 0; i < c_messageLengthSize; ++i) _buffer[c_headerSize + i] = static_cast<uint8_t>(length >> 8 * i);
    return _buffer;
}

Bytes LumoMessageBuilder::BuildCopy() {
    Build();
    return _buffer;
}

}  // namespace Lumo::Sdk
