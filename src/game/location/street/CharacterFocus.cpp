// What the location controller does when the player turns to a character.

#include "engine/ui/Canvas.h"
#include "game/location/camera/CameraSpline.h"
#include "game/location/navigation/Node.h"
#include "game/location/street/LocationController.h"
#include "game/location/street/StreetPopulation.h"
#include "game/missions/street/LocationCharacterPopup.h"
#include "game/shell/GameManager.h"
#include "game/social/guild/GuildBrowsingPopup.h"
#include "game/social/guild/GuildInfoPopup.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/overlay/FTUEPopup.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/StreetHUD.h"
#include "model/VelmoraModel.h"
#include "model/content/TutorialTables.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/world/LocationModel.h"

namespace Velmora {
namespace {

using namespace Engine;
using Navigation::CameraPose;

// In shares of the camera's glide.
constexpr float c_waitBeforePopup = 0.25f;
// For a glide of 2 seconds, the popup comes after 0.5 seconds, and the street takes input again 1
// second after it closes, while the camera may still be gliding back.
constexpr float c_waitAfterPopup = 0.5f;
// Givers farther from the camera are not looked for.
constexpr float c_farthestGiver = 99999;

}  // namespace

// Keeps the clicked mark on one character at most: the old one loses it before the new one gets
// it. An empty handle just clears it.
void LocationController::SetSelectedNode(Handle<CharacterNode> node) {
    if (node == _selectedNode) return;
    if (_selectedNode) _selectedNode->SetIsClicked(false);
    _selectedNode = std::move(node);
    if (_selectedNode) _selectedNode->SetIsClicked(true);
}

void LocationController::ResetStreakVariables() {
    _hasActiveIncompleteStreak = false;
    _currentWinstreak = 0;
}

bool LocationController::AcceptsTapOn(const CharacterNode& node) const {
    // A selection lasts from the tap to the end of the flow, and _popupOpen also covers flows that
    // were started without a tap.
    if (_selectedNode || _popupOpen || !node.Occupied) return false;
    if (_singleSceneMode) return true;

    const Handle<PopupBase> topmost = Popups().FindTopmostPopup();
    // Without an FTUE mission, the character needs a special role and the HUD must be on top. With
    // one, an FTUEPopup may be on top as well, but the manager has the last word.
    if (!node.FTUEMission()) return node.HasSpecialRole() && topmost.Is<StreetHUD>();
    return (topmost.Is<StreetHUD>() || topmost.Is<FTUEPopup>()) &&
           FTUEManager::Instance()->ShouldAllowClickOnFTUEMissionGiver();
}

void LocationController::OnCharacterClicked(Handle<CharacterNode> node) {
    if (!AcceptsTapOn(*node)) return;
    if (node->FTUEMission()) FTUEManager::Instance()->FTUEMissionGiverClicked = true;
    // Selected before the routine starts, so that a second tap is refused from here on.
    SetSelectedNode(node);
    StartRoutine(ShowPopup(node));
}

// Looks for the nearest occupied slot that offers a solo clue or an FTUE mission. The result tells
// whether there is one, even if an open popup keeps the flow from starting. The character is not
// selected, so it gets no clicked mark.
bool LocationController::FocusOnClosestCharacterWithSoloMission() {
    const Vec3 camera = CameraPose::OfMainCamera().Position;
    Handle<CharacterNode> closest;
    float least = c_farthestGiver;
    for (const auto& slot : _population->InPresentOrder()) {
        const bool offersBattle = slot->Occupied && (slot->SoloClue() || slot->FTUEMission());
        // A slot whose node has no camera spline is passed over, since there would be no viewpoint
        // to glide to.
        if (!offersBattle || !slot->NavigationNode() || !slot->NavigationNode()->Camera.Spline) continue;
        if (const float distance = glm::distance(slot->NavigationNode()->Position, camera); distance < least) {
            least = distance;
            closest = slot;
        }
    }
    if (closest && !_popupOpen) StartRoutine(ShowPopup(closest));
    return bool(closest);
}

// Steps through the slots in scene order from the last one shown, without wrapping at the ends.
// Any occupied slot counts, whether or not it offers a mission.
Handle<CharacterNode> LocationController::FocusOnNextCharacterWithSoloMission(int32_t direction) {
    if (direction == 0) return {};
    const auto& slots = _population->InSceneOrder();
    const int step = direction > 0 ? 1 : -1;
    // If the last one is not in the list, its index is -1: a step forward then begins at slot 0,
    // and a step back finds nothing.
    for (int index = slots.IndexOf(_wasSelectedNode) + step; slots.HasIndex(index); index += step) {
        if (!slots[index]->Occupied) continue;
        // Remembered even if it has no viewpoint, so that the next call goes on from here.
        _wasSelectedNode = slots[index];
        // The flow still returns to where the camera stood before it.
        if (const auto viewpoint = ViewpointOf(*_wasSelectedNode)) FocusCamera(*viewpoint, false);
        return _wasSelectedNode;
    }
    return {};
}

// The whole flow from focus to release: block input, glide to the character, show the popup and
// wait for it to close, glide back, give the street back.
Routine LocationController::ShowPopup(Handle<CharacterNode> node) {
    _wasSelectedNode = node;
    // Ends the selection at once, or it would go on refusing every later tap.
    if (!Popup) co_return SetSelectedNode({});

    _allowMissionsUpdate = false;
    SetStreetInput(false);
    const std::optional<Viewpoint> own = ViewpointOf(*node);
    // Without a viewpoint of its own, the flow takes only the default duration and easing from
    // this, for its waits and the way back. The empty pose is never used, because only a real
    // viewpoint moves the camera.
    const Viewpoint glide = own.value_or(Viewpoint{{}, _cameraFocusDefaultDuration, _cameraFocusDefaultEasing});
    if (own) FocusCamera(*own, true);
    co_await Seconds(glide.Duration * c_waitBeforePopup);

    co_await (_singleSceneMode ? ShowPlaceholder() : ShowOffer(node));

    _allowMissionsUpdate = true;
    // Without a pose to return to, the camera stays where the flow has left it.
    if (const auto pose = std::exchange(_returnPose, {})) _glide.Start(*pose, glide.Duration, glide.Easing);
    co_await Seconds(glide.Duration * c_waitAfterPopup);
    // Taps need both this and the cleared selection that follows.
    SetStreetInput(true);
    SetSelectedNode({});
    // The request is cleared as it is read, so it is served once, and only after the street has
    // its input back.
    if (std::exchange(OpenGuildSearch, false)) OpenRequestedGuild();
}

Routine LocationController::ShowOffer(Handle<CharacterNode> node) {
    const Model::VelmoraModel& root = *Game().VelmoraModel;
    const std::string location = root.LocationModelDynamic->CurrentLocationId;
    const int64_t now = Game().Pipeline->Time();
    // Read before the popup is opened. The popup gets a copy of the streak flag, so a later reset
    // of the member does not reach it.
    _hasActiveIncompleteStreak = root.SoloClueModelDynamic->HasActiveIncompleteMissionInLocation(location, now);
    _currentWinstreak =
        root.SoloClueModelDynamic->GetCurrentWinstreakForActiveIncompleteMissionInLocation(location, now);

    const auto record = node->PlayerProfile.PlayerDiscovery;
    // By what the character offers once the popup is there: a mission may have run out while it was being made.
    Popups().Open<LocationCharacterPopup>(OpenFlags::Additive,
                                          [=, hasStreak = _hasActiveIncompleteStreak](LocationCharacterPopup& popup) {
                                              // The node is tested again because it may have gone
                                              // by the time the popup is there. A solo clue takes
                                              // precedence over an FTUE mission, and with neither
                                              // the popup shows just the record.
                                              if (node && node->SoloClue()) {
                                                  popup.Init(node->SoloClue(), record, hasStreak);
                                              } else if (node && node->FTUEMission()) {
                                                  popup.Init(node->FTUEMission()->Id, record);
                                              } else {
                                                  popup.Init(record, hasStreak);
                                              }
                                          });
    // Also while it is being made. A popup that the manager refuses, under a notice that must stay on top, never
    // opens, and the street is given back.
    co_await While([] { return Popups().IsOpen<LocationCharacterPopup>(); });
}

// Only waits; whatever closes the placeholder has to deactivate it, or the flow never goes on.
Routine LocationController::ShowPlaceholder() {
    Popup->SetActive(true);
    co_await While([this] { return Popup->IsActiveSelf(); });
}

void LocationController::OpenRequestedGuild() {
    // Without an id the player gets the list to browse, otherwise the guild with that id.
    OpenGuildId.IsEmpty() ? GuildBrowsingPopup::Open() : GuildInfoPopup::Open(OpenGuildId);
}

void LocationController::SetStreetInput(bool enabled) {
    _popupOpen = !enabled;
    // The placeholder is on this canvas.
    if (!_singleSceneMode) inputCanvas->SetEnabled(enabled);
    // Taken from the cache, so a HUD that does not exist yet is left alone.
    if (const auto hud = Popups().GetFromCache<StreetHUD>()) hud->SetInputState(enabled);
}

// Empty when the character has no node, the node has no spline, or the spline has no point of the
// camera's name. Callers then leave the camera where it is.
std::optional<LocationController::Viewpoint> LocationController::ViewpointOf(const CharacterNode& node) const {
    if (!node.NavigationNode()) return {};
    const Navigation::NodeCamera& camera = node.NavigationNode()->Camera;
    if (!camera.Spline) return {};
    const float distance = camera.Spline->FindDistanceByName(camera.Name);
    // The lookup answers an unknown name with NaN, which no ordinary comparison would catch.
    if (std::isnan(distance)) return {};

    const CameraPose pose = camera.Spline->GetPose(distance);
    if (camera.FocusOverride) return Viewpoint{pose, camera.FocusDuration, camera.FocusEasing};
    return Viewpoint{pose, _cameraFocusDefaultDuration, _cameraFocusDefaultEasing};
}

void LocationController::FocusCamera(const Viewpoint& viewpoint, bool recordReturn) {
    // If the camera already stands there, no return pose is recorded either, so the flow does not
    // move it at its end.
    if (viewpoint.Pose.StandsAt(CameraPose::OfMainCamera())) return;
    // Has to be read before Start sets a new destination. Taking the destination rather than the
    // present pose means that a glide cut short is returned to its intended end, not to a point
    // halfway.
    if (recordReturn) _returnPose = _glide.Destination();
    _glide.Start(viewpoint.Pose, viewpoint.Duration, viewpoint.Easing);
}

}  // namespace Velmora
