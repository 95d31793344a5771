/*
 * Draws the health of several units as coloured bars laid end to end, each as long as its share of
 * their summed maximum health. InitHVTTargets has to come first, since it fixes that sum and
 * creates the lengths. SetHVTHealths then only moves the targets, and OnUpdate brings the shown
 * lengths to them frame by frame.
 */
#include "game/combat/hud/RaidHealthBars.h"

#include "core/types/Describe.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Time.h"
#include "engine/ui/Widget.h"
#include "engine/ui/graphics/Image.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "game/combat/director/Actor.h"
#include "game/ux/ColorHolder.h"

namespace Velmora::Combat {

using namespace Engine;

DESCRIBE(RaidHealthBars) {
    type.Base<Component>().REQUIRED_FIELDS(_hvtHealthBars, _hvtHealthIcons).FIELDS(_hvtHealthChangeSpeedMultiplier);
}

void RaidHealthBars::InitHVTTargets(const List<Shared<Unit>>& units) {
    Owner().SetActive(true);
    const int count = std::min(units.Count(), _hvtHealthBars.Count());
    // A unit that has yet to come has neither health nor a face.
    const auto hasCome = [&](int i) { return i < count && units[i]->Actor; };
    // Summed before the loop below, because ShareOf divides by it. With maximum healths of 300 and
    // 100 the total is 400, so a unit with 150 left gets a bar of 0.375.
    _hvtTotalMaxHealts = 0;
    for (int i = 0; i < count; ++i) {
        if (hasCome(i)) _hvtTotalMaxHealts += units[i]->Stats()->MaxHealth.FinalValue().ToFloat();
    }
    _lengths.clear();
    for (int i = 0; i < _hvtHealthBars.Count(); ++i) {
        const float share = i < count ? ShareOf(*units[i]) : 0;
        // Shown and target start equal, so the bars appear at their length without sliding. Bars
        // beyond the units get 0, which hides them.
        _lengths.Add({share, share});
        _hvtHealthIcons[i]->Owner().SetActive(hasCome(i));
        if (!hasCome(i)) continue;
        const Actor& actor = *units[i]->Actor;
        _hvtHealthIcons[i]->InitAsHVTEnemy(units[i]->CharacterId, actor.Rarity, actor.Level, !actor.SeemsAlive());
    }
    ShowBars();
}

void RaidHealthBars::SetHVTHealths(const List<Shared<Unit>>& units) {
    for (int i = 0; i < std::min(units.Count(), _lengths.Count()); ++i) {
        Length& length = _lengths[i];
        length.Target = ShareOf(*units[i]);
        // Compares with the shown length, so a call made while the bar is still catching up
        // restarts the flinch even if health hasn't changed since.
        if (length.Target == length.Shown) continue;
        for (const Shared<Tween>& flinch : Tween::WithTarget(_hvtHealthIcons[i]->Owner())) flinch->Restart();
    }
}

float RaidHealthBars::ShareOf(const Unit& unit) const {
    if (!unit.Actor || !unit.Actor->SeemsAlive() || _hvtTotalMaxHealts <= 0) return 0;
    return unit.Actor->Shown().Health.ToFloat() / _hvtTotalMaxHealts;
}

void RaidHealthBars::OnUpdate() {
    // Exact comparison works because a settled bar is given the target itself. With no bars this
    // returns before the first one is read below.
    if (_lengths.All([](const Length& length) { return length.Shown == length.Target; })) return;
    // A bar settles once what is left of its way, taken over this frame's time, is under a pixel of the trough.
    const float trough = _hvtHealthBars[0]->Owner().Parent()->GetComponent<Widget>()->Size().x;
    for (Length& length : _lengths) {
        // With a trough of 600 and a frame of 1/60, this is ten times the share left: at the
        // default speed a bar moves 0.02 a frame while more than 0.1 is left, then jumps to its
        // target.
        const float step = (length.Target - length.Shown) * trough * Time::Delta();
        length.Shown = std::abs(step) < 1
                           ? length.Target
                           : MoveTowards(length.Shown, length.Target, _hvtHealthChangeSpeedMultiplier / 100);
    }
    ShowBars();
}

void RaidHealthBars::ShowBars() {
    float start = 0;
    for (int i = 0; i < _lengths.Count(); ++i) {
        const auto [shown, target] = _lengths[i];
        Image& bar = *_hvtHealthBars[i];
        bar.Owner().SetActive(shown > 0);
        bar.GetComponent<Widget>()->SetAnchors({start, 0}, {start + shown, 1});
        bar.SetColor(ColorHolder::Instance()->GetColorByName(
            Format("HVT_Health_{0}_{1}", i + 1, shown == target ? "Normal" : "TakingDamage")));
        // The next bar begins where this one ends, so the bars after a shrinking one move along
        // with it.
        start += shown;
    }
}

}  // namespace Velmora::Combat
