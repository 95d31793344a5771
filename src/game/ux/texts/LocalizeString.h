#pragma once

#include "engine/scene/Component.h"

namespace Velmora {

/// Keeps the text of one key on the label beside it. Scene files say `key="..."` on the label instead.
class LocalizeString final : public Engine::Component {
public:
    static void Describe(TypeBuilder<LocalizeString>& type);

    /// A new key shows at the next update or change of language.
    std::string LocalizationKey;

    void UpdateText() const;

private:
    void OnCreate() override;
};

}  // namespace Velmora
