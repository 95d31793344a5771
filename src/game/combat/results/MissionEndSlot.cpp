/*
 * Shows one team member after a battle, with the figure loaded in the background and an experience
 * bar that fills later. Show sets the texts and the bar's starting point and requests the figure;
 * the owner polls IsLoading and then calls FillBar, which animates the stored `_progress`. Hide
 * clears the slot for its next use.
 */
#include "game/combat/results/MissionEndSlot.h"

#include "client/ui/effects/EffectManager.h"
#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/CharacterLoader.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/effects/ValueBar.h"
#include "model/character/CharacterModel.h"

namespace Velmora {

using namespace Engine;
using Kestrix::Sdk::UX::Effect::EffectManager;
using Model::CharacterProgressionModel;

// Measures the bar in levels. Going from level 3 with 80 of 100 XP to level 4 with 30 of 150,
// Gained starts at 30 - 80 = -50 and the loop adds 100, giving 50; the bar runs from 0.8 to 0.2 +
// 1 = 1.2.
XpProgress XpProgress::Since(int32_t levelBefore, int32_t xpBefore, const CharacterProgressionModel& now,
                             const Lumo::Sdk::IContentManager& content) {
    const auto need = [&](int32_t level) {
        return CharacterProgressionModel::XpRequiredForLevel(level, now.Rarity, content);
    };
    // A level that needs no XP counts as an empty bar, which avoids a division by zero.
    const auto share = [&](int32_t xp, int32_t level) { return need(level) > 0 ? float(xp) / float(need(level)) : 0; };
    XpProgress progress{now.CurrentLevelXP - xpBefore, share(xpBefore, levelBefore),
                        share(now.CurrentLevelXP, now.Level)};
    for (int32_t level = levelBefore; level < now.Level; ++level) {
        progress.Gained += need(level);
        progress.BarEnd += 1;
    }
    return progress;
}

DESCRIBE(MissionEndSlot) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_characterRoot, _characterLabelName, _characterLabelXp, _xpBarHolder, _xpBar)
        .FIELDS(_levelUpEffect);
}

void MissionEndSlot::OnCreate() {
    _xpBar->OnBarRefill.Add(this, [this](ValueBar&) { LevelUpEvent(); });
}

void MissionEndSlot::Show(const Model::CharacterModel& character, int32_t levelBefore, int32_t xpBefore,
                          int32_t xpToCome) {
    Owner().SetActive(true);
    const std::string visualId = CharacterHelpers::GetCharacterVisualId(character.Id);
    _characterLabelName->SetText(Texts().GetCharacterName(visualId));
    ShowExperience(character, levelBefore, xpBefore, xpToCome);

    // Set before the request, so that a callback which runs at once is not overwritten and
    // IsLoading cannot stay true.
    _isLoading = true;
    CharacterLoader::Instance()->LoadCharacter(
        visualId, Bind(this, [this](const Handle<SceneObject>& original) { ShowFigure(original); }));
}

void MissionEndSlot::Hide() {
    _isLoading = false;
    // A loaned character leaves ShowExperience before `_progress` is set; this reset keeps it from
    // animating the gain of whoever stood here before.
    _progress = {};
    _characterRoot->DestroyChildren();
    Owner().SetActive(false);
}

void MissionEndSlot::ShowExperience(const Model::CharacterModel& character, int32_t levelBefore, int32_t xpBefore,
                                    int32_t xpToCome) {
    _xpBarHolder->SetActive(!character.IsLoaned);
    if (character.IsLoaned) return;
    // Works on a separate progression, so that the experience still to come is added for display
    // only and the character's model stays as it is.
    CharacterProgressionModel now;
    now.CurrentLevelXP = character.Progression->CurrentLevelXP;
    now.Rarity = character.Progression->Rarity;
    now.Level = character.Progression->Level;
    now.AddXp(xpToCome, Game().Content());
    const bool isAtMax = now.IsAtMaxLevel(Game().Content());
    // At the maximum level both ends stay 0, so FillBar does nothing and the full bar set below
    // remains.
    _progress = isAtMax ? XpProgress() : XpProgress::Since(levelBefore, xpBefore, now, Game().Content());
    _characterLabelXp->SetText(isAtMax ? Texts().GetText("LOC_STATS_EXP_MAX") : Format("+{0}", _progress.Gained));
    _xpBar->SetupValue(isAtMax ? 1 : _progress.BarStart);
}

void MissionEndSlot::ShowFigure(const Handle<SceneObject>& original) {
    _isLoading = false;
    // Clears the root first, so that a slot used again does not hold two figures.
    _characterRoot->DestroyChildren();
    if (!original) return;
    const Handle<SceneObject> figure = Instantiate(*original, _characterRoot.Get());
    figure->SetLayerRecursively(_characterRoot->Layer());
    // The whole team takes its bow, whatever the outcome.
    if (const auto character = figure->GetComponent<CharacterAnimation>()) character->Victory();
}

void MissionEndSlot::FillBar(float seconds) {
    if (_progress.BarEnd == _progress.BarStart) return;
    _xpBar->SetupValueAnimationTime(_progress.BarStart, _progress.BarEnd, seconds);
}

void MissionEndSlot::LevelUpEvent() {
    if (const auto effect = EffectManager::Instance()->PlayEffect(_levelUpEffect, *_characterRoot)) {
        effect->Owner().SetLayerRecursively(_characterRoot->Layer());
    }
}

}  // namespace Velmora
