#pragma once

#include "engine/scene/Component.h"

namespace Kestrix::Sdk::UX::Globalization {

/// Shows the text of one key in the label on its object, from the moment that there is a language.
class UITextLocalizer final : public Engine::Component {
public:
    static void Describe(TypeBuilder<UITextLocalizer>& type);

    std::string TextId;

    void OnLanguageChanged(const std::string& newLanguage);

private:
    void OnStart() override;
    void OnEnable() override;
    void Localize();
    Engine::Routine WaitForData();
    void LocalizeText();

    bool _started = false;
};

}  // namespace Kestrix::Sdk::UX::Globalization
