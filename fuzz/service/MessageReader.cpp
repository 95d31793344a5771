/*
 * Feeds arbitrary bytes to the message reader, message after message, once with a header size of 1
 * and once with 0. An Exception counts as a refusal, while a crash or any other exception fails
 * the run.
 */
#include "core/Errors.h"
#include "service/messages/LumoMessageReader.h"

using Lumo::Sdk::LumoMessageReader;

namespace {

/// The body chooses how it is read: each value follows a byte that picks the operation.
void ReadBody(LumoMessageReader reader) {
    while (reader.HasMoreData()) {
        switch (reader.ReadByte() % 8) {
            case 0: reader.ReadInt16(); break;
            case 1: reader.ReadInt64(); break;
            case 2: reader.ReadGuid(); break;
            case 3: reader.ReadString(); break;
            case 4: reader.ReadBytesCopy(); break;
            // The length comes from the input too, so it may far exceed what is left.
            case 5: reader.ReadBytesCopy(reader.ReadUInt64()); break;
            case 6: reader.ReadStringArray(); break;
            case 7: reader.ReadDictionary(); break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const size_t headerSize : {1, 0}) {
        // Caught per header size, so that a refusal under the first still lets the second run.
        try {
            std::optional reader = LumoMessageReader({data, size}, 0, headerSize);
            for (; reader; reader = reader->TryReadNextMessage()) ReadBody(*reader);
        } catch (const Exception&) {
        }
    }
    return 0;
}
