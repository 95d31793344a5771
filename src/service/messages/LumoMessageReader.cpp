/*
 * Decodes a frame by moving one offset through a borrowed view. Reads go through Take, which
 * guards the end of the array, while ReadBytes also guards the end that the frame claims. Strings,
 * arrays and dictionaries are built on these two, so fields must be read in the order in which
 * they were written.
 */
#include "service/messages/LumoMessageReader.h"

#include "core/Errors.h"
#include "core/text/Strings.h"

namespace Lumo::Sdk {
namespace {

constexpr size_t c_messageLengthSize = 4;

[[noreturn]] void ThrowObjectTooLong() {
    throw FormatException("Failed to read object. Size of an object exceeds size of remaining payload");
}

}  // namespace

LumoMessageReader::LumoMessageReader(ByteView message, size_t offset, size_t headerSize)
    : _message(message), _frameEnd(std::ssize(message)) {
    // Here the frame end stays at the array's end and `offset` is not applied.
    if (headerSize == 0 || message.size() < c_messageLengthSize) return;
    Take(offset);
    _header = Take(headerSize);
    _messageLength = ReadInt32();
    // Added in 64 bits, so a huge length cannot overflow. With offset 0, a one-byte header and a
    // length of 3, the body starts at 5 and the frame ends at 8.
    _frameEnd = static_cast<int64_t>(_readOffset) + _messageLength;
}

ByteView LumoMessageReader::Take(size_t count) {
    // The offset never passes the array's end, so the subtraction cannot wrap. A failed read
    // leaves the offset where it was.
    if (count > _message.size() - _readOffset) throw ArgumentOutOfRangeException("Read past the end of the message");
    const ByteView bytes = _message.subspan(_readOffset, count);
    _readOffset += count;
    return bytes;
}

uint64_t LumoMessageReader::ReadLittleEndian(size_t width) {
    const ByteView bytes = Take(width);
    uint64_t value = 0;
    // Each byte is widened before the shift, which would otherwise be done in int and lose the
    // upper bytes.
    for (size_t i = 0; i < width; ++i) value |= uint64_t{bytes[i]} << 8 * i;
    return value;
}

Guid LumoMessageReader::ReadGuid() {
    return Guid::FromByteArray(Take(Guid::Size));
}

ByteView LumoMessageReader::ReadBytes() {
    if (!HasMoreData()) return {};
    const int32_t length = ReadInt32();
    // The sum is made in 64 bits so that a large length cannot wrap past the check. Take still
    // checks the array, since the frame may claim more than is there.
    if (length < 0 || static_cast<int64_t>(_readOffset) + length > _frameEnd) ThrowObjectTooLong();
    return Take(static_cast<size_t>(length));
}

Bytes LumoMessageReader::ReadBytesCopy() {
    return ToBytes(ReadBytes());
}

Bytes LumoMessageReader::ReadBytesCopy(size_t count) {
    return ToBytes(Take(count));
}

std::string LumoMessageReader::ReadString() {
    // Only a view into the message; the text is copied once it has proved valid.
    const std::string_view text = AsText(ReadBytes());
    if (!Strings::IsValidUtf8(text)) throw FormatException("Text is not valid UTF-8");
    return std::string(text);
}

std::vector<std::string> LumoMessageReader::ReadStringArray() {
    const int32_t count = ReadInt32();
    if (count < 0) throw OverflowException("String array count is negative");
    // Texts at the frame's end consume nothing, so an unchecked count could conjure billions of them.
    if (static_cast<size_t>(count) > _message.size()) ThrowObjectTooLong();
    std::vector<std::string> texts;
    // Not reserved: room for `count` texts would be many times the frame's size before any of them is read.
    // NOLINTNEXTLINE(performance-inefficient-vector-operation)
    for (int32_t i = 0; i < count; ++i) texts.push_back(ReadString());
    return texts;
}

OrderedMap<std::string, std::string> LumoMessageReader::ReadDictionary() {
    OrderedMap<std::string, std::string> entries;
    for (int remaining = ReadUInt16(); remaining > 0; --remaining) {
        // Read in its own statement, because the key comes first in the frame and the evaluation
        // order of function arguments is not fixed.
        std::string key = ReadString();
        entries.Add(std::move(key), ReadString());
    }
    return entries;
}

std::optional<LumoMessageReader> LumoMessageReader::TryReadNextMessage() const {
    // Its next frame would lie inside it or before it, and stepping on would never end.
    if (_messageLength < 0) throw FormatException("Message length is negative");
    // A frame that claims to reach beyond the array also counts as the last one.
    if (_frameEnd >= std::ssize(_message)) return std::nullopt;
    // Uses the default one-byte header, whatever size this reader was given. Too few bytes left
    // for a header and a length make the constructor throw.
    return LumoMessageReader(_message, static_cast<size_t>(_frameEnd));
}

}  // namespace Lumo::Sdk
