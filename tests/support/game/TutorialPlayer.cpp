/*
 * Works through the game's tutorial by looking at the screen and answering with taps, drags and
 * typing until the tutorial manager reports completion. In each round PlayToTheEnd lets time pass
 * through Dawdle, then MakeAMove picks a move from the topmost popup, in a fixed order of
 * priority. Moves that answer a step or a screen go through Do, where OnPrompt can veto them. A
 * false result means that there is nothing to do yet, and enough of those in a row end the run as
 * stuck.
 */
#include "support/game/TutorialPlayer.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "game/combat/CombatVisualization.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"
#include "game/shell/camera/MainCamera.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/WorldEntities.h"
#include "game/tutorial/overlay/FTUEPopup.h"
#include "game/ux/Popups.h"
#include "model/content/TutorialTables.h"

namespace Testing {

using namespace Velmora;
using namespace Engine;

namespace {

FTUEManager& Tutorial() {
    return *FTUEManager::Instance();
}

Vec2 Middle() {
    return Vec2(Screen::Size()) / 2.0f;
}

}  // namespace

void TutorialPlayer::PlayToTheEnd() {
    // The move is made in the loop's increment, after Dawdle, and a move sets the idle time back
    // to zero. Idle time is counted, not measured: at 0.25 per look, 241 fruitless looks in a row
    // give 60.25 and fail. The limit on glances catches the other case, taps that succeed but lead
    // nowhere.
    for (double idle = 0; !Tutorial().IsFTUEComplete(); idle = MakeAMove() ? 0 : idle + ReactionTime) {
        if (idle > 60 || ++_glances > 20'000) {
            OnStuck("Tutorial-Stuck");
            const auto step = Tutorial().CurrentFTUEStep();
            const auto top = Popups().FindTopmostPopup();
            FAIL() << "Stuck at " << (step ? std::string(step->Id) : "no step") << " under "
                   << (top ? top->Owner().Name() : "no popup");
        }
        Dawdle();
    }
    _engine.RunFor(1);
}

bool TutorialPlayer::MakeAMove() {
    const Handle<PopupBase> top = Popups().FindTopmostPopup();
    const std::string screen = top ? top->Owner().Name() : "";
    if (const auto overlay = top.As<FTUEPopup>()) return overlay->IsInteractionAllowed() && Obey(overlay->Step());
    if (screen == "CombatHUD") return Attack();
    if (screen == "BeginningStoryTextPopup") return Do(screen, [&] { _ui.TapAt(Middle()); });
    if (screen == "CharacterSelectionPopup") return TapIfOffered("Confirm") || TapIfOffered("Candidate2");
    // This line doesn't return: once the name is typed, the same look goes on to the buttons
    // below.
    if (screen == "PlayerNameSelectionPopup" && _ui.CanTap(screen + "/Field")) _ui.Type(screen + "/Field", "Marlow");
    if (Scenes::IsLoaded("VerdictScene") && _ui.CanTap("Verdict/Drag")) return Do("Verdict", [&] { Spare(); });
    if (screen == "GachaSelectionPopup") return LeaveRecruiting();
    // A step must come and ask for these.
    if (screen == "LocationCharacterPopup" || screen == "MissionEndPopup") return false;
    // TapIfOffered dereferences the topmost popup, so the test of top has to come first. Close is
    // tried last, when no button that goes forward can be tapped.
    return top && (TapIfOffered("Continue") || TapIfOffered("Claim") || TapIfOffered("Confirm") ||
                   TapIfOffered("Done") || (screen != "TeamSelectionPopup3D" && TapIfOffered("Close")));
}

// A vetoed move still counts as made. OnPrompt may have restarted the game, so the move, whose
// captures could belong to the game before, is dropped and the next look starts afresh.
bool TutorialPlayer::Do(const std::string& prompt, const std::function<void()>& move) {
    if (OnPrompt(prompt)) move();
    return true;
}

bool TutorialPlayer::TapIfOffered(const std::string& name) {
    const SceneObject& screen = Popups().FindTopmostPopup()->Owner();
    const std::string button = screen.Name() + "/" + name;
    if (!screen.FindDescendant(name) || !_ui.CanTap(button)) return false;
    const auto step = Tutorial().CurrentFTUEStep();
    return Do(Format("{0}-{1}", step->Id, screen.Name()), [&] { _ui.Tap(button); });
}

// The ending of the control's name selects the gesture, and false leaves the step for a later
// look. An entity without a figure has to be turned away before the move, which reads the figure's
// position.
bool TutorialPlayer::Obey(const Shared<Model::FTUE>& step) {
    const std::string control = step->FTUEControl;
    if (step->TextDeliveryType == "Narrative" || control.ends_with("ExternalTrigger")) return false;
    if (control.ends_with("DismissButton") && !_ui.CanTap("FTUEPopup/ButtonConfirm")) return false;
    // Such as an enemy to attack while the skill chosen last aims at allies.
    if (const Optional<WorldEntity> entity = FindWorldEntity(step->Target);
        entity && !entity->Figure && control.ends_with("Force")) {
        return false;
    }
    return Do(step->Id, [&] {
        const Optional<WorldEntity> entity = FindWorldEntity(step->Target);
        // For the target "2" this gives "FTUEPopup/Skill2" in the combat scene and "FTUEPopup/2"
        // elsewhere.
        const std::string widget =
            (step->SceneName == "CombatHUD" ? "FTUEPopup/Skill" : "FTUEPopup/") + std::string(step->Target);
        if (control.ends_with("DismissButton")) return _ui.Tap("FTUEPopup/ButtonConfirm");
        if (control.ends_with("Hold")) return _ui.Hold(widget, 1);
        if (!control.ends_with("Force")) return _ui.TapAt(Middle());
        if (!entity) return _ui.Tap(widget);
        _ui.TapAt(MainCamera::Instance()->Camera->WorldToScreen(entity->Figure->Position() + Axis::Up));
    });
}

// Taps directly and not through Do, so OnPrompt is not asked about attacks.
bool TutorialPlayer::Attack() {
    const Handle<Combat::CombatVisualization> battle = Combat::CombatVisualization::Instance();
    const auto target = battle ? battle->CurrentSelectedTarget() : nullptr;
    if (!target || !_ui.CanTap(target->UI->Owner().FindDescendant("Body"))) return false;
    _ui.Tap(target->UI->Owner().FindDescendant("Body"));
    return true;
}

bool TutorialPlayer::LeaveRecruiting() {
    // While the current step belongs to this very screen, leaving it would run ahead of the
    // tutorial.
    if (Tutorial().CurrentFTUEStep()->SceneName == "GachaSelectionPopup") return false;
    if (!_ui.CanTap("GachaRevealPopup/Claim")) return TapIfOffered("Close");
    return Do("Recruit", [&] { _ui.Tap("GachaRevealPopup/Claim"); });
}

void TutorialPlayer::Spare() {
    _ui.PressAt(Middle());
    // Drags left at the same height: on a screen of 1000 by 500, from (500, 250) to (150, 250).
    // The pointer stays down for a second of engine time before the release.
    _ui.MoveTo(Middle() * Vec2(0.3f, 1), 20);
    _engine.RunFor(1);
    _ui.Release();
}

}  // namespace Testing
