/*
 * Reads the input as a list of items and then as an object that names its own type, which must
 * survive being written and read again.
 */
#include <cstdlib>

#include "service/SdkException.h"
#include "service/serialization/JsonSerializer.h"
#include "support/service/Sample.h"

using namespace Lumo::Sdk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const JsonSerializer serializer;
    try {
        serializer.DeserializeList<Sample::Item>({data, size});
    } catch (const SdkSerializerException&) {
    }

    Bytes written;
    // Only refusals of the input end here. The later read of the written bytes stands outside, so
    // an exception there fails the run.
    try {
        const auto object = serializer.DeserializeWithType<Object>({data, size});
        if (!object) return 0;
        written = serializer.SerializeWithType(object);
    } catch (const SdkSerializerException&) {
        return 0;
    }
    // Whatever could be written must read back, as the same type.
    if (&serializer.DeserializeWithType<Object>(written)->GetType() != &serializer.ExtractType({data, size}))
        std::abort();
    return 0;
}
