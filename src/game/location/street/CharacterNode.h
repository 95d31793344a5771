#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Maths.h"
#include "game/combat/character/Item.h"
#include "game/location/effects/EffectShaderType.h"
#include "model/Forward.h"

namespace Engine {
class CapsuleCollider;
class Widget;
class WidgetGroup;
}  // namespace Engine

namespace Velmora {

namespace Model {
class DailyDungeonMission;
struct FTUEBattles;
class SoloClueMission;
}  // namespace Model

namespace Navigation {
struct Node;
class UnitNavigator;
}  // namespace Navigation

class CharacterAnimation;

/// A place in a street for one character: it loads the figure, walks it in and out, carries the mission that it offers
/// and reports taps on it. The figure and its name tag are its children, and its object has a `UnitNavigator`. The
/// name tag fades to a faint one while it lies behind a control of the HUD or behind a nearer character's tag, so that
/// it neither seems to cover what lies over it nor fights it, and moves aside from over the head to stay whole inside
/// the window.
class CharacterNode final : public Engine::Component {
public:
    /// Whom the character stands for: another player, or somebody invented.
    struct PlayerInfoProfile {
        bool IsNPC = false;
        Shared<Model::Discovery::PlayerDataInfoDiscovery> PlayerDiscovery;
    };

    static void Describe(TypeBuilder<CharacterNode>& type);

    Event<Handle<CharacterNode>> Clicked;
    /// The character has reached the exit and is gone.
    Event<> WalkedOut;

    /// Whoever sends the character away clears it.
    bool Occupied = false;
    bool MissionStarted = false;
    PlayerInfoProfile PlayerProfile;

    const std::string& CharacterId() const { return _characterId; }
    /// Empty until the figure has been loaded.
    Handle<Engine::SceneObject> Character() const { return _character; }
    Shared<Navigation::Node> NavigationNode() const { return _navigationNode; }
    bool IsMoving() const { return _moving; }

    /// Takes the place of a character that stands here. An id too short to be one stands for a random character.
    void FillWithCharacter(std::string characterId, Handle<Engine::SceneObject> nameTemplate, PlayerInfoProfile profile,
                           bool walkIn, float delay, bool useVisualId);
    void WalkOut(float delay);
    bool CanLeaveLocation() const { return _character && !_moving && !HasSpecialRole(); }
    /// Of the character standing here: one placed later has its tag.
    void ShowNameTag(bool show);

    // What it offers. A mission that is over, or a tutorial battle that is not the next, is dropped once the character
    // stands.
    Shared<Model::SoloClueMission> SoloClue() const { return _soloClueMission; }
    Shared<Model::FTUEBattles> FTUEMission() const { return _ftueMission; }
    Shared<Model::DailyDungeonMission> DailyMission() const { return _dailyDungeonMission; }
    bool HasSpecialRole() const { return _soloClueMission || _ftueMission || _dailyDungeonMission; }
    void SetAsSoloClueGiver(Shared<Model::SoloClueMission> mission);
    /// The index is one into the remaining battles.
    void SetAsFTUEMissionGiver(Shared<Model::FTUEBattlesModel> ftueBattlesModel, int32_t index);
    void SetAsDailyMissionGiver(Shared<Model::DailyDungeonMission> mission);
    void HighlightCharacter();
    void RemoveHighLight();

    bool IsClicked() const { return _isClicked; }
    void SetIsClicked(bool clicked);
    /// Begins a tap, which the release completes unless it is cancelled.
    void OnPointerDown() { _pressed = !_moving; }
    void CancelButtonPress() { _pressed = false; }
    void OnPointerUp();

private:
    void OnUpdate() override;
    void OnLateUpdate() override;
    Engine::Routine CoFillWithCharacter(Handle<Engine::SceneObject> nameTemplate, bool walkIn, float delay,
                                        bool useVisualId);
    void Place(const Engine::SceneObject& figure, const Engine::SceneObject& nameTemplate, int32_t nodeIndex);
    void SetupAnimations();
    Engine::Routine WalkIn(float delay, int32_t nodeIndex);
    Engine::Routine CoWalkOut(float delay);
    Engine::Routine CoWalkTo(int32_t nodeIndex);
    void SetMoving(bool moving);
    void ShowOffer();
    /// The screen's rectangles of the name and the mark, those of them shown.
    List<Engine::Rect> NameTagParts() const;
    /// Moves the tag along the screen just enough to keep it a margin inside the window's sides, and back over the
    /// head once there is room.
    void KeepNameTagInsideTheWindow();
    void FadeNameTagWhereCovered();
    bool IsBehindANearerNameTag(const List<Engine::Rect>& parts) const;
    void RemoveCharacter();
    Engine::Routine CoOnceStanding(Action<> action);
    void SetShaders(EffectShaderType type);
    Navigation::UnitNavigator& Navigator() const;

    std::string _navigationNodeName;
    int32_t _procrastinateId = 0;
    Item::Types itemType = Item::Types::Undefined;  // NOLINT(readability-identifier-naming): scenes set it by name

    std::string _characterId;
    Shared<Navigation::Node> _navigationNode;
    Handle<Engine::SceneObject> _character;
    Handle<CharacterAnimation> _characterAnimation;
    Handle<Engine::SceneObject> _nameTag;
    /// Where the tag stands, in the slot, while it has room in the window.
    Engine::Vec3 _overHead{};
    Handle<Engine::Widget> _namePlate;
    /// The part of the name tag that says there is something on offer, if it has one.
    Handle<Engine::SceneObject> _offerMark;
    Handle<Engine::WidgetGroup> _nameTagFade;
    Handle<Engine::CapsuleCollider> _collider;
    Engine::RoutineHandle _arriving;
    Engine::RoutineHandle _leaving;

    Shared<Model::SoloClueMission> _soloClueMission;
    Shared<Model::FTUEBattles> _ftueMission;
    Shared<Model::DailyDungeonMission> _dailyDungeonMission;

    bool _moving = false;
    bool _pressed = false;
    bool _isClicked = false;
};

}  // namespace Velmora
