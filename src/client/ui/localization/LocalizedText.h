#pragma once

#include "engine/scene/Component.h"

namespace Kestrix::Sdk::UX::Globalization {

/// What `key="LOC_..."` adds to a label or a button in a scene file. Unlike `UITextLocalizer` it makes do with the
/// packaged texts while there is no language, and its text is there as soon as it is enabled, in time for layout.
class LocalizedText final : public Engine::Component {
public:
    static void Describe(TypeBuilder<LocalizedText>& type);

    const std::string& Key() const { return _key; }
    /// An empty key leaves the label to whoever sets its text.
    void SetKey(std::string key);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Show();

    std::string _key;
};

}  // namespace Kestrix::Sdk::UX::Globalization
