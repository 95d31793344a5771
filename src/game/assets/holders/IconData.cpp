#include "game/assets/holders/IconData.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/assets/Resources.h"

namespace Velmora {

using namespace Engine;

List<std::string> Pictures::Ids(const std::string& pattern) {
    if (pattern.empty()) return {};
    if (!pattern.ends_with('*')) throw FormatException("The pattern '" + pattern + "' does not end in *");
    const std::string_view prefix(pattern.begin(), pattern.end() - 1);

    List<std::string> ids;
    for (const std::string_view extension : {".png", ".jpg"}) {
        for (const AssetFile& file : Resources::Files(extension)) {
            const bool fits = file.Path.starts_with(prefix) && file.Path.find('/', prefix.size()) == std::string::npos;
            if (fits) ids.Add(file.Name().substr(prefix.size()));
        }
    }
    return ids;
}

void Pictures::Fill(Shared<Sprite>& sprite, const std::string& pattern, const std::string& id) {
    if (!sprite && !pattern.empty()) sprite = Resources::Load<Sprite>("/" + Strings::Replace(pattern, "*", id));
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

void SkillIconData::FillFrom(const std::string& pattern) {
    BaseIconData::FillFrom(pattern);
    Pictures::Fill(Background, pattern, "backgrounds/" + Id);
}

DESCRIBE(LocationIconData) {
    type.Base<BaseIconData>().FIELDS(LocationImage);
}

void LocationIconData::FillFrom(const std::string& pattern) {
    BaseIconData::FillFrom(pattern);
    Pictures::Fill(LocationImage, pattern, "views/" + Id);
}

}  // namespace Velmora
