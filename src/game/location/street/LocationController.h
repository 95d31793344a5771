#pragma once

#include "core/Guid.h"
#include "engine/scene/Component.h"
#include "engine/scene/Curve.h"
#include "game/location/camera/CameraGlide.h"

namespace Engine {
class Canvas;
}

namespace Velmora {

namespace Model {
class SoloClueMission;
}

class CharacterNode;
class StreetPopulation;

/// On the root of a street: peoples it, lays out its evidence, fades it in, keeps its missions fresh and shows the
/// character that the player taps. Without a game manager the street is peopled with placeholders.
class LocationController final : public Engine::Component {
public:
    static void Describe(TypeBuilder<LocationController>& type);

    /// Empty outside a street.
    static Handle<LocationController> Instance();

    Handle<Engine::SceneObject> EvidenceCollectedTemplate;
    Handle<Engine::SceneObject> CharacterNameTemplate;
    /// Off while a character is shown.
    Handle<Engine::Canvas> inputCanvas;  // NOLINT(readability-identifier-naming): scenes set it by name
    /// Stands in for the character's popup without a game manager. Its parent fills the screen and takes the dimmer.
    Handle<Engine::SceneObject> Popup;
    Handle<Engine::SceneObject> EvidenceSpots;

    /// The street has been set up and has faded in.
    bool LocationReady = false;

    /// Set by the character's popup to have that guild shown once it has closed; without an id, the search.
    bool OpenGuildSearch = false;
    Guid OpenGuildId;

    // The selection

    Handle<CharacterNode> SelectedNode() const { return _selectedNode; }
    void SetSelectedNode(Handle<CharacterNode> node);
    /// Stays when the popup has closed.
    Handle<CharacterNode> WasSelectedNode() const { return _wasSelectedNode; }

    void OnCharacterClicked(Handle<CharacterNode> node);
    /// While a character is shown: moves on to the next or the previous one, and returns it. Empty at either end.
    Handle<CharacterNode> FocusOnNextCharacterWithSoloMission(int32_t direction);
    /// Shows the nearest character that offers a battle; false when there is none.
    bool FocusOnClosestCharacterWithSoloMission();

    // As of the last time that a character was shown.
    bool HasActiveIncompleteStreak() const { return _hasActiveIncompleteStreak; }
    int32_t GetCurrentWinstreakForActiveIncompleteMission() const { return _currentWinstreak; }
    void ResetStreakVariables();

    // The characters

    /// Notes that the character selected last will have left by the next visit.
    void CharacterStartsMission();
    /// Sends the selected character away, if one is selected.
    void CharacterExit();
    void UpdateLocationCharactersWithUpdatedMission(const Shared<Model::SoloClueMission>& mission);
    void ToggleCharacterIdentificationWidgets(bool isActive);
    /// The slot that offers a tutorial battle, if any.
    Handle<Engine::SceneObject> GetFTUECharacterTransform() const;
    /// A random character that offers nothing, if any.
    Handle<CharacterNode> GetFreeCharacter();

    /// Holds one action, which replaces the one held: whichever slot's walk-out ends first runs it, once.
    void OnCharacterWalkOutCompletedCallback(Action<> callback);
    void OnCharacterWalkOutCompleted();

private:
    struct Viewpoint {
        Navigation::CameraPose Pose;
        float Duration = 0;
        Engine::Curve Easing;
    };

    // LocationController.cpp
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    Engine::Routine SetUp();
    Handle<Engine::SceneObject> CreateDimmer() const;
    Engine::Routine FadeIn(Handle<Engine::SceneObject> dimmer);
    void RefreshSoloClues();

    // CharacterFocus.cpp
    bool AcceptsTapOn(const CharacterNode& node) const;
    Engine::Routine ShowPopup(Handle<CharacterNode> node);
    Engine::Routine ShowOffer(Handle<CharacterNode> node);
    Engine::Routine ShowPlaceholder();
    void SetStreetInput(bool enabled);
    void OpenRequestedGuild();
    std::optional<Viewpoint> ViewpointOf(const CharacterNode& node) const;
    /// Nothing at all when the camera already stands there.
    void FocusCamera(const Viewpoint& viewpoint, bool recordReturn);

    int32_t _maxPopulation = 1;
    Engine::Curve _cameraFocusDefaultEasing = Engine::Curve::EaseInOut(0, 0, 1, 1);
    float _cameraFocusDefaultDuration = 0.8f;

    Shared<StreetPopulation> _population;
    bool _singleSceneMode = false;
    bool _allowMissionsUpdate = false;
    Action<> _onCharacterWalkOutCompletedCallback;

    CameraGlide _glide;
    /// Where the camera stood before it turned to a character.
    std::optional<Navigation::CameraPose> _returnPose;
    bool _popupOpen = false;
    Handle<CharacterNode> _selectedNode;
    Handle<CharacterNode> _wasSelectedNode;
    bool _hasActiveIncompleteStreak = false;
    int32_t _currentWinstreak = 0;
    /// How long the street has been shown with nothing over it and nothing pressed.
    float _idleSeconds = 0;
};

}  // namespace Velmora
