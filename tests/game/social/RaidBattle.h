#pragma once

#include "game/combat/CombatVisualization.h"
#include "game/combat/director/Actor.h"
#include "game/combat/hud/CombatHUD.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"
#include "game/ux/Popups.h"
#include "model/character/stats/CharacterStats.h"
#include "support/engine/HeadlessEngine.h"

namespace Testing {

/// A raid has no autoplay: the attacker whose turn it is uses its first skill on a target that still stands.
inline void StrikeIfAsked(HeadlessEngine& engine) {
    using namespace Velmora;
    Combat::CombatVisualization& director = *Combat::CombatVisualization::Instance();
    const auto attacker = director.CurrentAttacker();
    if (!attacker) return;
    Popups().GetFromCache<UX::Popup::CombatHUD>()->SelectedAttack = attacker->AvailableSkills[0];
    engine.RunFrame();
    const auto enemy = director.Actors().Find(
        [&](const auto& actor) { return !actor->IsAllyOf(*attacker) && actor->Stats()->Health.FinalValue() > 0; });
    if (enemy) enemy->UI->OnSelect.Raise(enemy->UI);
}

}  // namespace Testing
