/*
 * Splits the text of a path into tokens and joins them again in bracket form: "Items.2.Name" comes
 * back as "Items[2].Name".
 */
#include "client/ui/mvi/FieldPath.h"

#include "core/text/Strings.h"

namespace Kestrix::Sdk::UX::Mvi {

FieldPath::FieldPath(std::string_view text) {
    while (!text.empty()) {
        const std::string_view token = text.substr(0, text.find_first_of(".[]"));
        // In "Items[2].Name" the "]" and "." stand side by side and enclose an empty token, which
        // is skipped.
        if (!token.empty()) emplace_back(token);
        // The last token has no separator after it, so the length is capped.
        text.remove_prefix(std::min(text.size(), token.size() + 1));
    }
}

bool FieldPath::IsIndex(std::string_view token) {
    return !token.empty() && token.find_first_not_of("0123456789") == token.npos;
}

int FieldPath::IndexOfLast() const {
    return empty() ? -1 : Strings::TryParseInt(back()).value_or(0);
}

FieldPath FieldPath::Parent() const {
    FieldPath parent = *this;
    if (!empty()) parent.pop_back();
    return parent;
}

std::string FieldPath::ToString() const {
    std::string text;
    for (const std::string& token : *this)
        text += IsIndex(token) ? '[' + token + ']' : (text.empty() ? "" : ".") + token;
    return text;
}

}  // namespace Kestrix::Sdk::UX::Mvi
