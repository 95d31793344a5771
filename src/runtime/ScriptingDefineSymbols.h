#pragma once

#include "core/Core.h"

namespace Kestrix::Sdk {

/// The compile-time symbols that a build is made with, out of the enumerations nested in `BuildConfiguration`. In
/// memory they are bits; stored, they are names, so a new symbol may move the bits without harm.
class ScriptingDefineSymbols {
public:
    static void Describe(TypeBuilder<ScriptingDefineSymbols>& type);

    /// Sorted, and joined by ";".
    static std::string MaskToSymbols(int mask);
    /// Warns of each unknown name and leaves it out.
    static int SymbolsToMask(std::string_view symbols);
    /// Every symbol with its bit, in the order of the bits.
    static const OrderedMap<std::string, int>& BuildEnumType();

    std::string AsString() const { return MaskToSymbols(_mask); }
    void SetAsString(const std::string& symbols) { _mask = SymbolsToMask(symbols); }

private:
    int _mask = 0;
};

}  // namespace Kestrix::Sdk
