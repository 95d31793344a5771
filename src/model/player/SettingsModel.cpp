/*
 * Describes the settings' fields and sets their defaults: US English, with music and effects on.
 */
#include "model/player/SettingsModel.h"

#include "core/types/Describe.h"

namespace Velmora::Model {

DESCRIBE(SettingsModel) {
    type.Base<Model>().FIELDS(CurrentLanguage, Test, Music, Effects);
}

void SettingsModel::Init() {
    CurrentLanguage = "en-US";
    Music = true;
    Effects = true;
}

}  // namespace Velmora::Model
