/*
 * Reads all theme files into two maps, one of constants and one of styles. They share one set of
 * names across files, so a second definition throws, wherever it stands. Styles are stored as
 * written; they are expanded when an element uses them.
 */
#include "engine/assets/markup/Theme.h"

#include "engine/assets/Resources.h"
#include "engine/scene/PerHost.h"

namespace Engine::Markup {

// One theme for each host, made by the constructor below.
const Theme& Theme::Current() {
    return PerHost<Theme>();
}

Theme::Theme() {
    for (const AssetFile& file : Resources::Files(".theme")) {
        const Element root = Parse(file.Read(), file.Origin());
        if (root.Name != "Theme") throw Error(root.Where, "the root element of this file must be <Theme>");
        for (const Element& entry : root.Children) Add(entry);
    }
}

void Theme::Add(const Element& entry) {
    if (entry.Name == "Constants") {
        for (const auto& [name, value, where] : entry.Attributes) {
            if (!_constants.emplace(name, value).second)
                throw Error(where, "the constant '" + name + "' is defined twice");
        }
    } else if (entry.Name == "Style") {
        const std::string& name = entry.Require("name").Value;
        // When the name is taken, emplace leaves the earlier style in place, and its position can
        // be given in the error.
        const auto [style, isNew] = _styles.emplace(name, entry);
        if (!isNew)
            throw Error(entry.Where, "the style '" + name + "' is also defined at " + style->second.Where.ToString());
        // The attributes of a style are merged into the elements that use it, where its name would
        // otherwise become the name of the object.
        std::erase_if(style->second.Attributes, [](const Attribute& attribute) { return attribute.Name == "name"; });
    } else {
        throw Error(entry.Where, "a theme holds <Constants> and <Style>, not <" + entry.Name + ">");
    }
}

const std::string* Theme::FindConstant(const std::string& name) const {
    const auto found = _constants.find(name);
    return found == _constants.end() ? nullptr : &found->second;
}

const Element* Theme::FindStyle(const std::string& name) const {
    const auto found = _styles.find(name);
    return found == _styles.end() ? nullptr : &found->second;
}

}  // namespace Engine::Markup
