#pragma once

#include <string>
#include <string_view>

inline namespace Core {

template <class T>
struct TextForm;

}  // namespace Core

/// Makes a type a scalar of descriptions without including them. It stands at global scope; a source file defines the
/// two functions.
#define DECLARE_TEXT_FORM(Type)                      \
    template <>                                      \
    struct Core::TextForm<Type> {                    \
        static std::string Print(const Type& value); \
        static Type Parse(std::string_view text);    \
    }
