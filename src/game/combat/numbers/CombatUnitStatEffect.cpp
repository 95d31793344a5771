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
    type.REQUIRED_FIELDS(statName).FIELDS(statColor, statEffectUp, statEffectDown, isCondition);
}

DESCRIBE(CombatUnitStatEffect) {
    type.Base<CombatEffect>()
        .REQUIRED_FIELDS(_nameText, _deltaText, _valueText, _up, _down, _effectSpawnLocation)
        .FIELDS(_defaultStatColor, _statData);
}

void CombatUnitStatEffect::Play(Vec3 position, int positionIndex, Model::StatName statName, FixedPoint statValue,
                                FixedPoint statDelta) {
    Place(position, positionIndex);
    const auto found = std::ranges::find(_statData, statName, &StatData::statName);
    const StatData* row = found == _statData.end() ? nullptr : &*found;
    const bool isAmount = !row || !row->isCondition;

    _nameText->SetText(Texts().GetStatName(statName));
    // The arrow tells a gain from a loss; only a loss carries a sign.
    _deltaText->SetText(WithSign(statDelta));
    _valueText->SetText(WithSign(statValue));
    // A change of a factor or a chance would read as 0; the arrow says enough.
    const bool isCounted = isAmount && FixedPoint::Abs(statDelta) >= 1;
    _deltaText->Owner().SetActive(isCounted);
    _valueText->Owner().SetActive(isCounted);
    _up->SetActive(isAmount && statDelta > 0);
    _down->SetActive(isAmount && statDelta < 0);
    for (const Handle<Label>& label : {_nameText, _deltaText})
        label->SetColor(row ? row->statColor : _defaultStatColor);
    PlayEffect(row, statDelta);
}

std::string CombatUnitStatEffect::WithSign(FixedPoint amount) {
    std::string digits = FPString(amount);
    return amount < 0 && digits != "0" ? "-" + digits : digits;
}

void CombatUnitStatEffect::PlayEffect(const StatData* row, FixedPoint statDelta) {
    // A stat without a row of its own gets a sparkle that stays where it began.
    if (!row) {
        EffectManager::Instance()->PlayEffect("CombatFX_StatusEffect", _effectSpawnLocation->Position(),
                                              c_statusEffectLifetime);
        return;
    }
    const std::string& name = statDelta > 0 ? row->statEffectUp : statDelta < 0 ? row->statEffectDown : "";
    EffectManager::Instance()->PlayEffect(name.empty() ? "CombatFX_StatEffectFailed" : name, *_effectSpawnLocation);
}

}  // namespace Velmora::Combat
