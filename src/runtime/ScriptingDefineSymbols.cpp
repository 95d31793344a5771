/*
 * Converts between a mask and symbol names, in both directions through one table that is built on
 * first use and then shared.
 */
#include "runtime/ScriptingDefineSymbols.h"

#include "core/logging/Console.h"
#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "runtime/BuildConfiguration.h"

namespace Kestrix::Sdk {
namespace {

template <class... Enumerations>
OrderedMap<std::string, int> NumberSymbols() {
    OrderedMap<std::string, int> bits;
    for (const EnumTable* table : {&EnumTableOf(Enumerations{})...}) {
        // The count before the insertion is the bit's position: the first symbol gets 1, the
        // second 2, the third 4. Both enumerations share the bits of a single int.
        for (const EnumTable::Entry& symbol : table->Entries()) bits.Add(std::string(symbol.Name), 1 << bits.Count());
    }
    return bits;
}

}  // namespace

DESCRIBE(ScriptingDefineSymbols) {
    type.PROPERTIES(AsString);
}

const OrderedMap<std::string, int>& ScriptingDefineSymbols::BuildEnumType() {
    static const auto s_bits = NumberSymbols<BuildConfiguration::SdkSymbol, BuildConfiguration::GameSymbol>();
    return s_bits;
}

std::string ScriptingDefineSymbols::MaskToSymbols(int mask) {
    List<std::string> names;
    for (const auto& [name, bit] : BuildEnumType()) {
        if (mask & bit) names.Add(name);
    }
    // Sorting by name keeps the stored text independent of the order of the bits.
    std::ranges::sort(names);
    return Strings::Join(names, ";");
}

int ScriptingDefineSymbols::SymbolsToMask(std::string_view symbols) {
    int mask = 0;
    for (const std::string& name : Strings::Split(symbols, ';')) {
        if (const int* bit = BuildEnumType().Find(name)) {
            mask |= *bit;
        } else if (!name.empty()) {
            Console::LogWarning(Format("Unknows ScriptingDefineSymbol: {0}", name));
        }
    }
    return mask;
}

}  // namespace Kestrix::Sdk
