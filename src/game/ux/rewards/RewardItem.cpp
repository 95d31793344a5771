/*
 * Shows one reward either as a tile with frame, icon, name and amount, or as a full card for a
 * character or a memory. `UpdateVisuals` sorts a stored reward by its type and passes it to the
 * method that draws it, while XP items and evolution materials can also be set directly, without a
 * reward. Each path goes through `Clear` first, so a widget can be filled again. What is stored
 * afterwards decides what a press does: an XP item goes to the selection callback, and a reward
 * opens a tooltip.
 */
#include "game/ux/rewards/RewardItem.h"

#include "core/types/Describe.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Widget.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/IconHolders.h"
#include "game/assets/probes/ButtonAnalytics.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "game/collection/cards/MemoryPolaroid.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/animation/UIAnimation.h"
#include "game/ux/popups/Tooltip.h"
#include "game/ux/widgets/RarityHelper.h"
#include "model/character/CharacterModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/memories/MemoryModel.h"
#include "model/content/ProgressionTables.h"
#include "model/economy/RewardEntry.h"

namespace Velmora::UX::Popup {
namespace {

using Model::ItemType;

/// Empty for an id that names no currency, so that one wrong row does not break the whole list of rewards.
Optional<Model::CurrencyType> CurrencyOf(const Model::RewardItem& item) {
    return TryParseEnumName<Model::CurrencyType>(item.RewardId, LetterCase::Ignore);
}

/// The preview of a box knows only the kind of such an item.
bool IsYetToBeDrawn(const Model::RewardItem& item) {
    switch (item.RewardType) {
        case ItemType::Character: return !item.CharacterItem;
        case ItemType::Memory: return !item.MemoryItem;
        case ItemType::XpItem: return !item.XpItemItem || item.XpItemItem->Id.empty();
        case ItemType::EvolutionMaterial: return item.RewardId.empty();
        default: return false;
    }
}

/// Cards have one size, and the widget any: the card is scaled to the widget's own.
template <typename Card>
Card& FitCard(Card& card, const Engine::Component& widget) {
    // The smaller ratio wins, so the whole card fits and keeps its proportions: in a widget of 160
    // by 160, a card of 200 by 400 gets min(0.8, 0.4) = 0.4 and covers 80 by 160. The widget must
    // have its final size by now, and the card's sides must not be 0.
    const Engine::Vec2 room = widget.GetComponent<Engine::Widget>()->Size();
    const Engine::Vec2 size = card.template GetComponent<Engine::Widget>()->Size();
    card.Owner().SetLocalScale(Engine::Vec3(std::min(room.x / size.x, room.y / size.y)));
    return card;
}

}  // namespace

DESCRIBE(RewardItem) {
    type.Base<Component>()
        .REQUIRED_FIELDS(IntroAnim, OutroAnim, _tile, _cardContainer, _frame, _rewardIcon, _rewardName, _rewardAmount)
        .REQUIRED_FIELDS(_rarity, _characterTemplate, _memoryTemplate)
        .FIELDS(_rewardUnavailableBG)
        .HANDLERS(OnClicked);
}

void RewardItem::Init(Shared<Model::RewardItem> rewardItem) {
    _rewardItem = std::move(rewardItem);
    UpdateVisuals();
}

void RewardItem::Init(Shared<Model::XpItemModel> xpItemModel, Action<RewardItem&> inventoryXpItemSelected) {
    const auto row = Game().Content().Table<Model::XpItemsList>().Get(xpItemModel->Id);
    // `ShowTile` clears the model and the callback, so both are stored only after it. Set earlier,
    // they would be lost and a press would not reach the callback.
    ShowTile({}, row->XpAwarded, row->Rarity);
    GenericIconHolder::AsyncSetXpIcon(_rewardIcon, row->Alignment);
    GetComponent<ButtonAnalytics>()->AnalyticsId = Owner().Name() + "_" + row->Id;
    XpItemModel = std::move(xpItemModel);
    _onSelected = std::move(inventoryXpItemSelected);
}

void RewardItem::InitEvolution(const std::string& id, int32_t amount, int32_t rarity) {
    const auto row = Game().Content().Table<Model::EvolutionMaterialsList>().Get(id);
    ShowTile({}, amount, rarity);
    GenericIconHolder::AsyncSetEvolutionIcon(_rewardIcon, row->AlignmentId);
}

void RewardItem::UpdateVisuals() {
    // Clears here as well as in `ShowTile`, because the card paths, a null reward and an unhandled
    // type never get to `ShowTile`. The stored reward survives `Clear`, so it can be read right
    // after.
    Clear();
    if (!_rewardItem) return;
    const Model::RewardItem& item = *_rewardItem;
    // Comes before the switch because such an item may have no model, and the branches for
    // characters, memories and XP items pass theirs on without a check.
    if (IsYetToBeDrawn(item)) {
        ShowTile(Texts().GetText("LOC_UI_REWARD_UNKNOWN"), item.RewardAmount, 0);
        return _rewardIcon->SetSprite(Engine::Resources::Require<Engine::Sprite>("icons/marks/Unknown"));
    }
    switch (item.RewardType) {
        case ItemType::Character: return ShowCharacter(item.CharacterItem);
        case ItemType::Memory: return ShowMemory(item.MemoryItem);
        case ItemType::XpItem: return Init(item.XpItemItem, {});
        case ItemType::EvolutionMaterial:
            // Without a material model the rarity is 0, which `ShowTile` turns into the lowest
            // frame.
            return InitEvolution(item.RewardId, item.RewardAmount, item.EvolutionItem ? item.EvolutionItem->Rarity : 0);
        case ItemType::Currency:
            ShowTile(Texts().GetCurrencyName(item.RewardId), item.RewardAmount, 0);
            if (const auto currency = CurrencyOf(item)) {
                return GenericIconHolder::AsyncSetCurrencyIcon(_rewardIcon, *currency);
            }
            // The table has no icon by that id, and so gives the missing one.
            return GenericIconHolder::AsyncSetIcon(_rewardIcon, item.RewardId);
        case ItemType::Intel:
            ShowTile(Texts().GetText("LOC_CURRENCY_INTEL"), item.RewardAmount, 0);
            return GenericIconHolder::AsyncSetIcon(_rewardIcon, GenericIconHolder::CurrencyIconIntel);
        case ItemType::PlayerXp:
            ShowTile(Texts().GetText("LOC_XP"), item.RewardAmount, 0);
            return GenericIconHolder::AsyncSetIcon(_rewardIcon, "PlayerXp");
        default: return;
    }
}

// Removes the card, hides the tile and forgets the XP item with its callback. It also makes the
// widget available again, so call `SetAvailability(false)` after `Init`, not before.
void RewardItem::Clear() {
    _cardContainer->DestroyChildren();
    _tile->SetActive(false);
    SetAvailability(true);
    XpItemModel = {};
    _onSelected = {};
}

void RewardItem::ShowTile(Optional<std::string> name, Optional<int32_t> amount, int32_t rarity) {
    Clear();
    _tile->SetActive(true);
    // Frames are numbered 1 to 5, so a rarity of 0 takes `frames/Tile1` and one of 7 takes
    // `frames/Tile5`. The rarity widget below gets the number unclamped.
    _frame->SetSprite(Engine::Resources::Require<Engine::Sprite>(Format("frames/Tile{0}", std::clamp(rarity, 1, 5))));
    _rarity->SetRarity(rarity);
    // A missing name hides its label, while a missing amount only leaves its label blank.
    _rewardName->Owner().SetActive(name.has_value());
    _rewardName->SetText(name.value_or(""));
    _rewardAmount->SetText(amount ? ToText(*amount) : "");
}

void RewardItem::ShowCharacter(const Shared<Model::CharacterModel>& character) {
    FitCard(*Engine::Instantiate(_characterTemplate, _cardContainer.Get()), *this).Init(character);
}

void RewardItem::ShowMemory(const Shared<Model::MemoryModel>& memory) {
    FitCard(*Engine::Instantiate(_memoryTemplate, _cardContainer.Get()), *this).Init(memory);
}

void RewardItem::SetAvailability(bool active) {
    UXHelpers::SceneObjectSetActive(_rewardUnavailableBG, !active);
}

void RewardItem::OnClicked() {
    if (XpItemModel) {
        // Calls a copy, because the callback may fill this widget again, and `Clear` would then
        // empty `_onSelected` while it is still running.
        if (const auto onSelected = _onSelected) onSelected(*this);
        return;
    }
    // A material shown for itself, as a requirement is, explains nothing.
    if (_rewardItem) Tooltip::Show(&Owner(), TooltipText());
}

std::string RewardItem::TooltipText() const {
    const ItemType kind = _rewardItem->RewardType;
    const std::string key = Format("Tooltip.Reward.{0}", kind);
    // Currencies have a text each, with the id added to the key. Other kinds share one text per
    // kind.
    if (kind == ItemType::Currency) return Texts().GetText(Format("{0}.{1}", key, _rewardItem->RewardId));
    // A memory yet to be drawn has no model to describe, so it stops at the general text. A known
    // one adds its name and description.
    if (kind != ItemType::Memory || IsYetToBeDrawn(*_rewardItem)) return Texts().GetText(key);

    const Model::MemoryModel& memory = *_rewardItem->MemoryItem;
    return Format("{0}\n\n{1}:\n{2}", Texts().GetText(key), Texts().GetMemoryName(memory.Id),
                  UXHelpers::GetMemoryDescription(memory, false));
}

}  // namespace Velmora::UX::Popup
