#pragma once

#include "engine/scene/Component.h"
#include "service/math/FixedPoint.h"

// The panels in which the team screen tells what the team is for.

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

namespace Model {
class HVTMissionSharedModel;
class TimedMissionProgress;
class UnderfireMissionSharedModel;
}  // namespace Model

namespace UX::Popup {
class RewardItem;
}

class CharacterRosterItem;
class SoloMissionEnemyInfo;

/// How far a timed mission's strength bar is filled: three quarters at the low bonus, and all of it from the high one
/// on. A power at the low bonus stands at its mark also where both bonuses ask for the same power.
float StrengthShare(float power, float low, float high);

/// A timed mission's terms, and the rewards that the team's power earns.
class TimedBriefing final : public Engine::Component {
public:
    static void Describe(TypeBuilder<TimedBriefing>& type);

    void Show(Shared<Model::TimedMissionProgress> mission);
    void ShowPower(Lumo::Sdk::FixedPoint power);

private:
    void OnUpdate() override;

    Handle<Engine::Label> _duration;
    Handle<Engine::Label> _bonuses;
    Handle<Engine::Label> _available;
    Handle<Engine::Image> _strength;
    Handle<Engine::Label> _lowTarget;
    Handle<Engine::Label> _highTarget;
    /// The items of the base reward and then of each bonus, in that order; the first two are earned by any team.
    List<Handle<UX::Popup::RewardItem>> _rewards;
    Shared<Model::TimedMissionProgress> _mission;
};

class SupportBriefing final : public Engine::Component {
public:
    static void Describe(TypeBuilder<SupportBriefing>& type);

    void Show(const Model::UnderfireMissionSharedModel& mission, int32_t supportIndex);

private:
    Handle<Engine::Label> _duration;
    Handle<Engine::Label> _durationAfterJoining;
    Handle<Engine::Label> _teamSize;
    Handle<Engine::Label> _requirements;
    Handle<Engine::Image> _alignment;
};

class RaidBriefing final : public Engine::Component {
public:
    static void Describe(TypeBuilder<RaidBriefing>& type);

    void Show(Shared<Model::HVTMissionSharedModel> raid);

private:
    void OnUpdate() override;

    Handle<Engine::Image> _healthBar;
    Handle<Engine::Label> _health;
    Handle<Engine::Label> _timeLeft;
    Handle<Engine::Label> _attempts;
    List<Handle<CharacterRosterItem>> _targets;
    Shared<Model::HVTMissionSharedModel> _raid;
};

/// The four panels, of which a mission shows one.
class Briefings final : public Engine::Component {
public:
    static void Describe(TypeBuilder<Briefings>& type);

    Handle<TimedBriefing> Timed;
    Handle<SupportBriefing> Support;
    Handle<RaidBriefing> Raid;

    /// Returns the panel, to be filled.
    SoloMissionEnemyInfo& ShowBattle(std::string title) const;
    void ShowTitle(std::string title) const;
    void Clear() const;

private:
    Handle<Engine::Label> _title;
    Handle<SoloMissionEnemyInfo> _enemies;
};

}  // namespace Velmora
