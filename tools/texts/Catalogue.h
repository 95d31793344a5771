#pragma once

#include <string>
#include <string_view>

#include "core/OrderedMap.h"

namespace Texts {

/// The authored files of one language, joined into one table. The game's reader forgives anything and silently loses
/// texts for it, so this is where mistakes are caught.
class Catalogue {
public:
    /// Takes comments, blank lines, and entries of a "msgid" line, a "msgstr" line and quoted lines that continue it.
    void AddFile(const std::string& name, std::string_view contents);

    /// Each as "file:line: what".
    const List<std::string>& Problems() const { return _problems; }
    /// In the form that `LocalizationReader` reads.
    std::string Joined() const;

private:
    struct Entry {
        std::string Place;
        /// With its escapes; absent until the "msgstr" line.
        Optional<std::string> Text;
    };

    void AddLine(std::string_view line, const std::string& place);
    void EndEntry();

    OrderedMap<std::string, Entry> _entries;
    List<std::string> _problems;
    Optional<std::pair<std::string, Entry>> _open;
};

}  // namespace Texts
