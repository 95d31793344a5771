/*
 * Looks up how a transition appears by its type, and which transitions a popup uses by its class
 * name, both from lists registered as fields.
 */
#include "game/ux/popups/TransitionEffectHolder.h"

#include "core/types/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Velmora {

DESCRIBE(TransitionEffectHolder::TransitionData) {
    type.FIELDS(Type, Material, CrossFade, FadeTexture, FadeColor, Duration);
}

DESCRIBE(TransitionEffectHolder::DefaultTransitions) {
    type.FIELDS(Popup, Intro, Outro);
}

DESCRIBE(TransitionEffectHolder) {
    type.Base<AssetHolder>().FIELDS(_transitions, _defaultTransitions);
}

// The fallback for a missing entry has Type None, whatever was asked for, and fades in black for
// half a second each way.
TransitionEffectHolder::TransitionData TransitionEffectHolder::Get(TransitionEffectType type) const {
    return _transitions.Find([&](const TransitionData& data) { return data.Type == type; });
}

// The name must match exactly, including upper and lower case.
TransitionEffectHolder::DefaultTransitions TransitionEffectHolder::GetPopupData(std::string_view popup) const {
    return _defaultTransitions.Find([&](const DefaultTransitions& data) { return data.Popup == popup; });
}

}  // namespace Velmora
