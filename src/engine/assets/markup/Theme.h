#pragma once

#include <map>
#include <string>

#include "engine/assets/markup/Document.h"

namespace Engine::Markup {

/// The named constants and styles of all the ".theme" files together.
class Theme {
public:
    /// Read on first use. Throws when a theme file is bad.
    static const Theme& Current();

    Theme();

    /// Null for an unknown name.
    const std::string* FindConstant(const std::string& name) const;
    const Element* FindStyle(const std::string& name) const;
    const std::map<std::string, Element>& Styles() const { return _styles; }

private:
    void Add(const Element& entry);

    std::map<std::string, std::string> _constants;
    std::map<std::string, Element> _styles;
};

}  // namespace Engine::Markup
