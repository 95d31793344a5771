/*
 * Reads translation files line by line into one table and collects mistakes with their places
 * instead of stopping at the first. AddLine builds the entry in _open, and EndEntry moves it to
 * _entries or reports it. Texts keep their escapes from reading to Joined, which can therefore
 * write them back as they are.
 */
#include "texts/Catalogue.h"

#include "core/text/Strings.h"

namespace Texts {
namespace {

std::string Unquoted(std::string_view quoted) {
    if (!quoted.starts_with('"')) throw FormatException("expected msgid, msgstr, a quoted text or a comment");
    for (size_t i = 1; i < quoted.size(); ++i) {
        if (quoted[i] == '"') {
            if (i + 1 < quoted.size()) throw FormatException("a quote inside a text is written \\\"");
            return std::string(quoted.substr(1, i - 1));
        }
        if (quoted[i] == '\\') {
            // Skipping it keeps \" from closing the text. A line that ends in \" thus has no
            // closing quote and is refused below.
            ++i;  // to the escaped character
            if (i < quoted.size() && quoted[i] != 'n' && quoted[i] != '"') {
                throw FormatException("the only escapes are \\n and \\\"");
            }
        }
    }
    throw FormatException("the closing quote is missing");
}

}  // namespace

void Catalogue::AddFile(const std::string& name, std::string_view contents) {
    int number = 0;
    for (const std::string& line : Strings::Split(contents, '\n')) {
        const std::string place = Format("{0}:{1}", name, ++number);
        try {
            if (!Strings::IsValidUtf8(line)) throw FormatException("this is not UTF-8");
            AddLine(Strings::Trim(line), place);
        } catch (const FormatException& error) {
            _problems.Add(Format("{0}: {1}", place, error.Message()));
            // Drops the damaged entry, so that it is neither stored in part nor reported again for
            // a missing msgstr.
            _open.reset();
        }
    }
    // The last entry may have no blank line after it, and no entry may run on into the next file.
    EndEntry();
}

void Catalogue::AddLine(std::string_view line, const std::string& place) {
    constexpr std::string_view keyOpening = "msgid ", textOpening = "msgstr ";
    if (line.empty() || line.starts_with('#')) return EndEntry();

    if (line.starts_with(keyOpening)) {
        EndEntry();
        _open.emplace(Unquoted(line.substr(keyOpening.size())), Entry{place, {}});
    } else if (line.starts_with(textOpening)) {
        // Also refuses a second msgstr for the same key.
        if (!_open || _open->second.Text) throw FormatException("a msgstr must follow its msgid");
        _open->second.Text.emplace(Unquoted(line.substr(textOpening.size())));
    } else {
        const std::string more = Unquoted(line);
        if (!_open || !_open->second.Text) throw FormatException("a quoted line must follow a msgstr");
        *_open->second.Text += more;
    }
}

void Catalogue::EndEntry() {
    if (!_open) return;
    // Empties _open first, so that each way out below leaves no entry open.
    const auto [key, entry] = *std::exchange(_open, {});
    // The entry without a key is the header that translators' tools write.
    if (key.empty()) return;

    if (!entry.Text) {
        _problems.Add(Format("{0}: '{1}' has no msgstr", entry.Place, key));
    } else if (!_entries.TryAdd(key, entry)) {
        _problems.Add(Format("{0}: '{1}' is already at {2}", entry.Place, key, _entries.At(key).Place));
    }
}

std::string Catalogue::Joined() const {
    std::string joined;
    for (const auto& [key, entry] : _entries) joined += Format("msgid \"{0}\"\nmsgstr \"{1}\"\n\n", key, *entry.Text);
    return joined;
}

}  // namespace Texts
