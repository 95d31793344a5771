/*
 * Fills a floating label with a stat's name, change and new value, then starts the matching
 * effect. Play looks up the stat's row once and uses it for both the colour and the effect;
 * without a row, a default colour and a general effect take their place.
 */
#include "game/combat/numbers/CombatUnitStatEffect.h"

#include "client/ui/effects/EffectManager.h"
#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "game/ux/Localization.h"

namespace Velmora::Combat {

using namespace Engine;
using Kestrix::Sdk::UX::Effect::EffectManager;
using Lumo::Sdk::FixedPoint;

namespace {

constexpr float c_statusEffectLifetime = 3;

}  // namespace

DESCRIBE(CombatUnitStatEffect::StatData) {
    type.REQUIRED_FIELDS(statName).FIELDS(statColor, statEffectUp, statEffectDown);
}

DESCRIBE(CombatUnitStatEffect) {
    type.Base<CombatEffect>()
        .REQUIRED_FIELDS(_nameText, _deltaText, _valueText, _effectSpawnLocation)
        .FIELDS(_defaultStatColor, _statData);
}

void CombatUnitStatEffect::Play(Vec3 position, int positionIndex, Model::StatName statName, FixedPoint statValue,
                                FixedPoint statDelta) {
    Place(position, positionIndex);
    const auto found = std::ranges::find(_statData, statName, &StatData::statName);
    const StatData* row = found == _statData.end() ? nullptr : &*found;

    _nameText->SetText(Texts().GetStatName(statName));
    // Only a loss carries a sign.
    _deltaText->SetText(WithSign(statDelta));
    _valueText->SetText(WithSign(statValue));
    // The value label is left out and keeps its own colour.
    for (const Handle<Label>& label : {_nameText, _deltaText})
        label->SetColor(row ? row->statColor : _defaultStatColor);
    PlayEffect(row, statDelta);
}

std::string CombatUnitStatEffect::WithSign(FixedPoint amount) {
    std::string digits = FPString(amount);
    // The digits are tested after rounding: -0.4 gives "0", while -2.6 gives "-3".
    return amount < 0 && digits != "0" ? "-" + digits : digits;
}

void CombatUnitStatEffect::PlayEffect(const StatData* row, FixedPoint statDelta) {
    // A stat without a row of its own gets a sparkle that stays where it began.
    if (!row) {
        EffectManager::Instance()->PlayEffect("CombatFX_StatusEffect", _effectSpawnLocation->Position(),
                                              c_statusEffectLifetime);
        return;
    }
    // The empty literal makes the whole expression a temporary string, which the reference keeps
    // alive to the end of the function. A change of zero ends up with the empty name.
    const std::string& name = statDelta > 0 ? row->statEffectUp : statDelta < 0 ? row->statEffectDown : "";
    // A row that names no effect for this direction falls back just as a change of zero does.
    EffectManager::Instance()->PlayEffect(name.empty() ? "CombatFX_StatEffectFailed" : name, *_effectSpawnLocation);
}

}  // namespace Velmora::Combat
