/*
 * Fills a popup for the level the player has reached, and settles what is pending on the way out.
 * `Init` writes the texts and picks the currency blocks that the intro will play. The close button
 * leads through the pending reward, if there is one, to `Finish`, which resets the pending levels
 * and closes. The callback waits for `OnClose`, so after a press of the button it finds the reward
 * already consumed.
 */
#include "game/ux/rewards/LevelupPopup.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/IconHolders.h"
#include "game/shell/GameManager.h"
#include "game/shell/services/ExternalAnalytics.h"
#include "game/ux/Localization.h"
#include "game/ux/animation/UIAnimationSequencer.h"
#include "model/content/MapTables.h"
#include "model/economy/CashierModel.h"
#include "model/player/PlayerCommands.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"

namespace Velmora {

namespace Levels = Model::PlayerLevelFeatures;

namespace {

/// Its name, and for one that opens places of the map, such as the daily training, the names that the map gives
/// them, so that the player knows where to go.
std::string NameOf(Model::LevelupFeature feature) {
    std::string name = Texts().GetLevelupFeature(feature);
    // Only `DailyDungeon1` gets places added. Two matching rows named A and B give the text the
    // feature's name and "A, B"; with no matching row the plain name stands.
    if (feature != Model::LevelupFeature::DailyDungeon1) return name;
    List<std::string> places;
    for (const auto& row : Game().Content().Table<Model::MapLocationsList>()) {
        if (row->LocationType == Model::MapLocationType::DailyDungeon) places.Add(Texts().GetMapLocationName(row->Id));
    }
    return places.empty() ? name
                          : Texts().GetText("LOC_UI_LEVELUP_FEATURE_AT_PLACE", name, Strings::Join(places, ", "));
}

}  // namespace

DESCRIBE(LevelupPopup) {
    type.Base<VelmoraPopupBase>()
        .REQUIRED_FIELDS(_levelText, _rewardText, _nextRewardText)
        .REQUIRED_FIELDS(_currencyRewardAnim, _currencyReward, _hardCurrencyAmount)
        .REQUIRED_FIELDS(_energyRewardAnim, _currencyGapIcon, _energyOriginal, _energyIncreased)
        .FIELDS(_rewardsAnimationName);
}

void LevelupPopup::Init(int32_t level, Action<> callback) {
    _callback = std::move(callback);
    // Reported on each call of `Init`, so call it once for a level reached.
    ExternalAnalytics::Instance()->LevelUp(level);
    _levelText->SetText(Texts().GetText("LOC_LEVEL_UP", level));
    UpdateUnlockFeature(level);
    UpdateNextFeatureLevel(level);
    UpdateRewards(level);
}

void LevelupPopup::UpdateUnlockFeature(int32_t level) {
    const Model::LevelupFeature feature = Levels::GetLevelupFeaturesForLevel(Game().Content(), level);
    // A level that opens nothing gives `None`: the label is hidden, and the text set next is not
    // seen.
    _rewardText->Owner().SetActive(feature != Model::LevelupFeature::None);
    _rewardText->SetText(Texts().GetText("LOC_UI_LEVELUP_FEATURE", NameOf(feature)));
}

void LevelupPopup::UpdateNextFeatureLevel(int32_t level) {
    const Optional<Levels::Unlock> next = Levels::GetNextLevelupFeature(Game().Content(), level);
    _nextRewardText->Owner().SetActive(next.has_value());
    if (!next) return;

    const std::string name = NameOf(next->Feature);
    // From level 9, a feature of level 10 is 1 away and takes the text without a number; one of
    // level 12 is 3 away and the text shows the 3.
    const int32_t levelsAway = next->Level - level;
    _nextRewardText->SetText(levelsAway < 2 ? Texts().GetText("LOC_UI_LEVELUP_NEXT_FEATURE_NEXT_LEVEL", name)
                                            : Texts().GetText("LOC_UI_LEVELUP_NEXT_FEATURE", levelsAway, name));
}

void LevelupPopup::UpdateRewards(int32_t level) {
    // Holds only the blocks that are switched on below, so that the intro spends no time on a
    // hidden one.
    UIAnimationSequencer::Animations blocks;

    const Optional<Levels::Grant> grant = Levels::GetCurrencyRewards(Game().Content(), level);
    _currencyRewardAnim->Owner().SetActive(grant.has_value());
    if (grant) {
        GenericIconHolder::AsyncSetCurrencyIcon(_currencyReward, grant->Currency);
        _hardCurrencyAmount->SetText(ToText(grant->Amount));
        blocks.Add(_currencyRewardAnim);
    }

    const Optional<Levels::Grant> increase = Levels::GetCapIncrease(Game().Content(), level);
    _energyRewardAnim->Owner().SetActive(increase.has_value());
    if (increase) {
        // This cap is taken to include the increase already: with a cap of 120 and an increase of
        // 20 the block reads 100, then 120.
        const int32_t cap = Game().VelmoraModel->Cashier->GetCurrencyMax(increase->Currency);
        GenericIconHolder::AsyncSetCurrencyIcon(_currencyGapIcon, increase->Currency);
        _energyOriginal->SetText(ToText(cap - increase->Amount));
        _energyIncreased->SetText(ToText(cap));
        blocks.Add(_energyRewardAnim);
    }

    if (const auto intro = IntroAnimation.As<UIAnimationSequencer>())
        intro->ReplaceAnimations(_rewardsAnimationName, blocks);
}

void LevelupPopup::OnButtonCloseClickEvent() {
    const int64_t rewardId = Game().VelmoraModel->Player->PendingLevelupGachaBoxId;
    // An id of 0 means that no reward is waiting. Otherwise the popup stays open until
    // `ConsumeReward` calls `Finish`.
    if (rewardId == 0) return Finish();
    Game().ConsumeReward(rewardId, Bind(this, &LevelupPopup::Finish));
}

void LevelupPopup::Finish() {
    Game().Execute<Model::ResetPendingLevelsCommand>(Game().VelmoraModel->Player);
    Close();
}

// The exchange lets the callback run at most once. While the pipeline is inactive it is dropped,
// not kept for later.
void LevelupPopup::OnClose() {
    // A reload closes popups too, when there is no session left for the callback to work on.
    if (const Action<> callback = std::exchange(_callback, {}); callback && Game().PipelineActive) callback();
    VelmoraPopupBase::OnClose();
}

}  // namespace Velmora
