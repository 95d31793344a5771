/*
 * Moves a popup in and out with the clips of a player found among the children of its canvases.
 * Entrance picks that player, TransitionIn plays its entering clip, and TransitionOut adds the
 * matching exit clip and plays that. Both return an empty routine when no player qualifies, and
 * otherwise one that lasts as long as the playing.
 */
#include "game/ux/AnimatedPopup.h"

#include "core/types/Describe.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WidgetGroup.h"
#include "game/ux/Popups.h"

namespace Velmora {
namespace {

using namespace Engine;

/// The kit pairs its clips by name: "DialogIn" and "DialogOut".
Shared<AnimationClip> ExitClipOf(const ClipPlayer& player) {
    if (!player.PlayOnEnable || !player.Clip || !player.Clip->Name().ends_with("In")) return {};
    const std::string& name = player.Clip->Name();
    // "DialogIn" loses its last two letters and gains "Out", which gives "kit/Motion#DialogOut".
    return Resources::Load<AnimationClip>("kit/Motion#" + name.substr(0, name.size() - 2) + "Out");
}

Routine Finish(Handle<ClipPlayer> player) {
    // The handle is tested on each pass, so one that has become empty ends the wait.
    co_await While([player] { return player && player->IsPlaying(); });
}

}  // namespace

DESCRIBE(AnimatedPopup) {
    type.Base<PopupBase>().HANDLERS(Close);
}

void AnimatedPopup::Close() {
    Popups().Close(this);
}

Routine AnimatedPopup::TransitionIn() {
    const Handle<ClipPlayer> player = Entrance();
    if (!player) return {};
    player->GetComponent<WidgetGroup>()->TakesPointer = true;
    player->Play();
    return Finish(player);
}

Routine AnimatedPopup::TransitionOut() {
    const Handle<ClipPlayer> player = Entrance();
    if (!player) return {};
    player->GetComponent<WidgetGroup>()->TakesPointer = false;
    player->AddClip(ExitClipOf(*player), "Exit");
    player->PlayNamed("Exit");
    return Finish(player);
}

Handle<ClipPlayer> AnimatedPopup::Entrance() const {
    for (const Handle<Canvas>& canvas : GetComponentsInChildren<Canvas>()) {
        for (const auto& child : canvas->Owner().Children()) {
            const Handle<ClipPlayer> player = child->GetComponent<ClipPlayer>();
            // The widget group and the exit clip are conditions here, so the transitions use both
            // without a test of their own.
            if (player && child->IsActiveSelf() && child->GetComponent<WidgetGroup>() && ExitClipOf(*player))
                return player;
        }
    }
    return {};
}

}  // namespace Velmora
