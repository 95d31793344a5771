/*
 * Declares a popup that shows one of three long texts, which Init selects and OnOpen fills in.
 */
#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Label;
class ScrollView;
}  // namespace Engine

namespace Velmora {

enum class FullScreenTextReaderPopupType : int32_t { TermsOfService, PrivacyPolicy, Credits };

/// A long text to scroll through.
class FullScreenTextReaderPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<FullScreenTextReaderPopup>& type);

    // Changes nothing on a popup that is already open, until OnOpen runs again.
    void Init(FullScreenTextReaderPopupType type) { _type = type; }

    void OnOpen() override;

private:
    void Show(std::string_view titleKey, std::string_view textKey, const Handle<Engine::Label>& label);

    Handle<Engine::Label> _title;
    Handle<Engine::Label> _description;
    // For the credits alone; the other two texts share _description.
    Handle<Engine::Label> _descriptionCredits;
    Handle<Engine::ScrollView> _scrollRect;

    // Zero, and so TermsOfService, when Init was not called.
    FullScreenTextReaderPopupType _type{};
};

}  // namespace Velmora
