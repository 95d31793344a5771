/*
 * Hashes in unsigned 32-bit arithmetic, where overflow wraps by definition, and casts to the
 * signed result only at the end.
 */
#include "service/Utilities.h"

#include "core/text/Strings.h"

namespace Lumo::Sdk {

int32_t StringExtensions::GetFnv1aHashCode(std::string_view text) {
    constexpr uint32_t prime = 16'777'619;
    const std::u16string units = Strings::ToUtf16(text);
    auto hash = static_cast<uint32_t>(units.size());
    // For "A" the start is 1, 1 ^ 65 is 64, and 64 * 16777619 gives 1073767616.
    for (const char16_t unit : units) hash = (hash ^ unit) * prime;
    return static_cast<int32_t>(hash);
}

}  // namespace Lumo::Sdk
