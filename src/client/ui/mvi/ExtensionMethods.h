#pragma once

#include "client/ui/mvi/Value.h"

/// One described member of an object whose class is not known.
namespace ExtensionMethods {

using Kestrix::Sdk::UX::Mvi::Value;

/// A getter's failure is rethrown with the names of the type and the member.
Value GetValue(const MemberInfo& memberInfo, const Value& target);

/// A setter's failure passes unchanged.
inline void SetValue(const MemberInfo& memberInfo, const Value& target, const Value& newValue) {
    target.Write(memberInfo, newValue);
}

}  // namespace ExtensionMethods
