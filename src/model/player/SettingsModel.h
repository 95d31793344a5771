#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

class SettingsModel : public Model {
public:
    OptionalText CurrentLanguage;
    /// Only stored.
    OptionalText Test;
    bool Music = false;
    bool Effects = false;

    void Init();

    static void Describe(TypeBuilder<SettingsModel>& type);
};

}  // namespace Velmora::Model
