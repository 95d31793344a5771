/*
 * Lists the ids of pictures whose paths fit patterns that end in a star, loads single pictures by
 * such an id, and describes the fields of the table entries that hold them.
 */
#include "game/assets/holders/IconData.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/assets/Resources.h"

namespace Velmora {

using namespace Engine;

List<std::string> PicturePatterns::Ids() const {
    List<std::string> ids;
    for (const std::string& pattern : Patterns) {
        if (!pattern.ends_with('*')) throw FormatException("The pattern '" + pattern + "' does not end in *");
        const std::string_view prefix(pattern.begin(), pattern.end() - 1);
        for (const AssetFile& file : Resources::Files("")) {
            const bool fits = file.Path.starts_with(prefix) && file.Path.find('/', prefix.size()) == std::string::npos;
            if (fits && (file.Extension() == ".png" || file.Extension() == ".jpg")) {
                ids.Add(file.Name().substr(prefix.size()));
            }
        }
    }
    return ids;
}

void PicturePatterns::Fill(Shared<Sprite>& sprite, const std::string& id) const {
    for (const std::string& pattern : Patterns) {
        // Patterns are tried in order until one yields a sprite, so the earliest match wins.
        if (!sprite) sprite = Resources::Load<Sprite>("/" + Strings::Replace(pattern, "*", id));
    }
}

DESCRIBE(BaseIconData) {
    type.FIELDS(Id, Icon);
}

DESCRIBE(ColorIconData) {
    type.Base<BaseIconData>().FIELDS(Color);
}

DESCRIBE(SkillIconData) {
    type.Base<BaseIconData>().FIELDS(Background);
}

DESCRIBE(LocationIconData) {
    type.Base<BaseIconData>().FIELDS(LocationImage);
}

}  // namespace Velmora
