/*
 * A serialized model is framed with a tag, an envelope version, its type name and its data
 * version, and unpacked again. Load looks for the tag at a fixed offset, and takes data without it
 * whole as a legacy payload. The fields are read in the order in which they were written, so both
 * sides must change together.
 */
#include "service/host/ModelEnvelope.h"

#include "core/Errors.h"
#include "core/text/Format.h"
#include "service/messages/LumoMessageBuilder.h"
#include "service/messages/LumoMessageReader.h"
#include "service/serialization/SdkTypeResolver.h"

namespace Lumo::Sdk {
namespace {

constexpr std::string_view c_tag = "Lumo";
// The message's own header fills the bytes before this. The four-byte tag takes bytes 5 to 8,
// which puts the envelope version at byte 9.
constexpr size_t c_tagOffset = 5;
constexpr uint8_t c_envelopeVersion = 0;
constexpr size_t c_roomForOwnFields = 200;

uint8_t ByteAt(ByteView data, size_t index) {
    if (index >= data.size()) throw ArgumentOutOfRangeException("The stored model is cut short");
    return data[index];
}

bool HasTag(ByteView data) {
    // Empty data counts as untagged. Other data must reach the first differing byte: three bytes
    // throw as cut short, while six bytes with a wrong sixth one pass as legacy.
    if (data.empty()) return false;
    for (size_t i = 0; i < c_tag.size(); ++i) {
        if (ByteAt(data, c_tagOffset + i) != static_cast<uint8_t>(c_tag[i])) return false;
    }
    return true;
}

}  // namespace

void ModelEnvelope::Save(const TypeInfo& modelType, std::string_view version, ByteView data,
                         const std::function<void(ByteView)>& store) {
    store(LumoMessageBuilder::Package(data.size() + c_roomForOwnFields)
              .WriteRaw(AsBytes(c_tag))
              .Write(c_envelopeVersion)
              .Write(modelType.FullName())
              .Write(version)
              .Write(data)
              .Build());
}

Bytes ModelEnvelope::Save(const TypeInfo& modelType, std::string_view version, ByteView data) {
    Bytes envelope;
    // The view is lent only for the length of the call, so the bytes are copied out.
    Save(modelType, version, data, [&](ByteView built) { envelope = ToBytes(built); });
    return envelope;
}

ModelEnvelope ModelEnvelope::Load(ByteView data, const TypeInfo* defaultType) {
    if (!HasTag(data)) return {"0.0.0", defaultType, ToBytes(data), true};

    // The version decides how the rest reads, so it is judged before the frame is.
    constexpr size_t versionOffset = c_tagOffset + c_tag.size();
    if (const int version = ByteAt(data, versionOffset); version != c_envelopeVersion) {
        throw InvalidOperationException(Format("Unknown envelope version {0}", version));
    }
    LumoMessageReader reader(data);
    // Skips the tag and the version byte, five bytes already checked above, to reach the type
    // name.
    reader.ReadBytesCopy(c_tag.size() + 1);
    ModelEnvelope envelope;
    envelope.ModelType = SdkTypeResolver::Resolve(reader.ReadString());
    envelope.ModelVersion = reader.ReadString();
    envelope.Payload = reader.ReadBytesCopy();
    return envelope;
}

Bytes ModelEnvelope::Save() const {
    // An envelope whose type name did not resolve can be loaded and inspected, but not saved
    // again.
    if (!ModelType) throw InvalidOperationException("ModelEnvelope.ModelType is null");
    return Save(*ModelType, ModelVersion, Payload);
}

std::string ModelEnvelope::ToString() const {
    if (!ModelType) return "ModelEnvelope (empty)";
    return Format("ModelEnvelope ({0} version {1})", ModelType->FullName(), ModelVersion);
}

}  // namespace Lumo::Sdk
