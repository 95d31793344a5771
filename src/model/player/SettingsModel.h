/*
 * Holds the player's language and sound switches; both switches are off until Init turns them on.
 */
#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

class SettingsModel : public Model, public IAnalyzable {
public:
    OptionalText CurrentLanguage;
    /// Only stored.
    OptionalText Test;
    bool Music = false;
    bool Effects = false;

    void Init();

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<SettingsModel>& type);
};

}  // namespace Velmora::Model
