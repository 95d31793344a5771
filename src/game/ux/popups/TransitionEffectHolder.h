#pragma once

#include "engine/scene/Maths.h"
#include "runtime/AssetHolder.h"
#include "runtime/ShortTypeName.h"

namespace Engine {
class Material;
class Texture;
}  // namespace Engine

namespace Velmora {

enum class TransitionEffectType : int32_t { None, TVCut, Fade, Blend };
ENUM_NAMES(TransitionEffectType, None, TVCut, Fade, Blend);

/// The looks of the screen transitions, and which popups come and go behind one. The first entry of a name counts.
class TransitionEffectHolder final : public Kestrix::Sdk::Core::AssetHolder<TransitionEffectHolder> {
public:
    struct TransitionData {
        static void Describe(TypeBuilder<TransitionData>& type);

        TransitionEffectType Type = TransitionEffectType::None;
        Shared<Engine::Material> Material;
        /// Fades a still of the old screen away, instead of fading a cover in and out.
        bool CrossFade = false;
        Shared<Engine::Texture> FadeTexture;
        Engine::Color FadeColor = Engine::Color::Black;
        /// Of each fade.
        float Duration = 0.5f;
    };

    struct DefaultTransitions {
        static void Describe(TypeBuilder<DefaultTransitions>& type);

        /// A class name.
        std::string Popup;
        TransitionEffectType Intro = TransitionEffectType::None;
        TransitionEffectType Outro = TransitionEffectType::None;
    };

    static void Describe(TypeBuilder<TransitionEffectHolder>& type);

    /// A plain fade for a type that has no entry.
    TransitionData Get(TransitionEffectType type) const;

    template <class T>
    DefaultTransitions GetPopupData() const {
        return GetPopupData(Kestrix::Sdk::ShortTypeName(typeid(T)));
    }

private:
    DefaultTransitions GetPopupData(std::string_view popup) const;

    List<TransitionData> _transitions;
    List<DefaultTransitions> _defaultTransitions;
};

}  // namespace Velmora
