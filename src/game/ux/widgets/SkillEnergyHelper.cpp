/*
 * Colours and shows a fixed row of pips for a cost and an energy.
 */
#include "game/ux/widgets/SkillEnergyHelper.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"

namespace Velmora {

DESCRIBE(SkillEnergyHelper) {
    type.Base<Component>().REQUIRED_FIELDS(_energySpheres).FIELDS(_inactiveColor);
}

void SkillEnergyHelper::Init(int32_t cost, int32_t currentEnergy) {
    // Taken once, before the loop first paints the pips; later the first one may have the inactive
    // colour.
    if (!_activeColor && !_energySpheres.empty()) _activeColor = _energySpheres.front()->GetColor();
    for (int i = 0; i < _energySpheres.Count(); ++i) {
        // With five pips, cost 3 and energy 2, two are lit, the third is inactive and the rest are
        // hidden.
        _energySpheres[i]->SetColor(i < currentEnergy && IsEnabled() ? *_activeColor : _inactiveColor);
        _energySpheres[i]->Owner().SetActive(i < cost);
    }
}

}  // namespace Velmora
