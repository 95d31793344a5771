#include "core/text/LocalizationReader.h"

#include "core/text/Strings.h"

inline namespace Core {
namespace LocalizationReader {
namespace {

class Lines {
public:
    explicit Lines(std::string_view text) : _rest(text) {}

    /// Empty at the end of the text too.
    std::string_view Next() {
        const std::string_view line = _rest.substr(0, _rest.find_first_of("\r\n"));
        _rest.remove_prefix(line.size());
        if (_rest.starts_with('\r')) _rest.remove_prefix(1);
        if (_rest.starts_with('\n')) _rest.remove_prefix(1);
        return line;
    }

    /// Skips to the next line that begins with `opening`, and gives what stands between that and its last character.
    Optional<std::string_view> Seek(std::string_view opening) {
        while (!_rest.empty()) {
            std::string_view line = Strings::Trim(Next());
            if (!line.starts_with(opening)) continue;
            line.remove_prefix(opening.size());
            if (line.empty()) throw FormatException(Format("A line of a text table ends after {0}", opening));
            return Strings::Left(line, Strings::CharacterCount(line) - 1);
        }
        return {};
    }

private:
    std::string_view _rest;
};

std::string_view Unquoted(std::string_view line) {
    if (line.starts_with('"')) line.remove_prefix(1);
    if (line.ends_with('"')) line.remove_suffix(1);
    return line;
}

std::string ReadText(Lines& lines) {
    std::string text(lines.Seek("msgstr \"").value_or(""));
    for (std::string_view line = lines.Next(); !line.empty(); line = lines.Next()) text += Unquoted(line);
    return Strings::Replace(Strings::Replace(text, "\\n", "\n"), "\\\"", "\"");
}

}  // namespace

OrderedMap<std::string, std::string> Read(std::string_view poFileContent, List<std::string>* warnings) {
    OrderedMap<std::string, std::string> texts;
    Lines lines(poFileContent);
    while (const auto key = lines.Seek("msgid \"")) {
        std::string text = ReadText(lines);
        if (key->empty()) continue;
        if (warnings && text.empty()) warnings->Add(Format("Localization key {0} is missing localization text", *key));
        const bool isNew = texts.TryAdd(std::string(*key), std::move(text));
        if (warnings && !isNew) warnings->Add(Format("Localization key {0} already exists", *key));
    }
    return texts;
}

}  // namespace LocalizationReader
}  // namespace Core
