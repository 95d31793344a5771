/*
 * Lets the player put memories on the selected character and take them off. Refresh fills the
 * character's slots, the list of memories in the inventory and the icons of completed tag sets. A
 * chosen memory opens one of two detail panels, depending on whether a carrier comes with it, and
 * from there a question leads to assigning or removing it. Both changes end in another Refresh, so
 * the views are rebuilt from the models and not patched.
 */
#include "game/collection/roster/tabs/RosterMemoriesTab.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/controls/Button.h"
#include "game/assets/IconHolders.h"
#include "game/collection/cards/MemoryDetails.h"
#include "game/collection/cards/MemoryPolaroid.h"
#include "game/collection/memories/MemoryEditingPopup.h"
#include "game/collection/memories/MemoryRemoval.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/Prompts.h"
#include "model/character/CharacterModel.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"
#include "model/character/memories/MemoryCommands.h"
#include "model/character/memories/MemoryModel.h"
#include "model/content/MemoryTables.h"

namespace Velmora {

using Model::MemorySlotType;

namespace {

// MemoryFilterSelected takes any negative slot as this.
constexpr int c_allSlots = -1;

/// The tags of which enough are carried for their bonus, in the order of the slots.
List<std::string> CompleteSets(const Model::CharacterModel& character) {
    // With memories tagged A, A and B, and two needed for either bonus, the tally is A 2 and B 1,
    // and only A is returned.
    OrderedMap<std::string, int32_t> tally;
    for (const auto& memory : character.MemoryContainer->GetAllMemories()) {
        ++tally.GetOrAdd(Game().Content().Table<Model::MemoriesList>().Get(memory->Id)->TagId);
    }
    List<std::string> tags;
    for (const auto& [tag, count] : tally) {
        if (count >= Game().Content().Table<Model::MemoryTagsList>().Get(tag)->AmountRequiredForBonus) tags.Add(tag);
    }
    return tags;
}

}  // namespace

DESCRIBE(RosterMemoriesTab) {
    type.Base<RosterTab>()
        .REQUIRED_FIELDS(_memorySlots, _filterButtons, _effectTags, _memoryItemTemplate, _memoryInventoryContainer)
        .REQUIRED_FIELDS(_memoryInventoryRoot, _characterMemoryDetails, _newMemoryDetails)
        .HANDLERS(MemoryFilterSelected);
}

// The filter goes back to all slots each time, also after a memory is assigned or removed.
void RosterMemoriesTab::Refresh() {
    UpdateChosenMemories();
    MemoryFilterSelected(c_allSlots);
    UpdateMemoryEffects();
}

// The inventory list hidden here is shown again by MemoryFilterSelected, which Refresh calls.
void RosterMemoriesTab::Leave() {
    _characterMemoryDetails->OnClosePressed();
    _newMemoryDetails->OnClosePressed();
    _memoryInventoryRoot->SetActive(false);
}

void RosterMemoriesTab::UpdateChosenMemories() {
    // The index is cast to the slot type, so the slot views have to be listed in the order of that
    // enum. Pressing a free slot narrows the inventory list to the memories that fit it.
    for (int slot = 0; slot < _memorySlots.Count(); ++slot) {
        _memorySlots[slot]->Init(_character->MemoryContainer->GetMemoryInSlot(MemorySlotType(slot)), _character,
                                 Bind(this, [this](MemorySlotType free) { MemoryFilterSelected(int(free)); }),
                                 Bind(this, &RosterMemoriesTab::OpenMemoryDetails));
    }
}

void RosterMemoriesTab::UpdateMemoryEffects() {
    const List<std::string> sets = CompleteSets(*_character);
    // Icon i shows set i. Spare icons are hidden, and sets beyond the last icon are not shown.
    for (int i = 0; i < _effectTags.Count(); ++i) {
        _effectTags[i]->Owner().SetActive(sets.HasIndex(i));
        if (sets.HasIndex(i)) MemoryTagIconHolder::AsyncSetIcon(_effectTags[i], sets[i]);
    }
}

void RosterMemoriesTab::MemoryFilterSelected(int slot) {
    // The last button stands for all slots and the others for the slot of their index: with five
    // buttons, -1 gives button 4 and slot 2 gives button 2. The active one takes no press.
    const int activeFilter = slot < 0 ? _filterButtons.Count() - 1 : slot;
    for (int i = 0; i < _filterButtons.Count(); ++i) _filterButtons[i]->SetInteractable(i != activeFilter);

    const auto memories = Game().VelmoraModel->MemoryInventoryDynamic->Inventory.Where(
        [&](const auto& memory) { return slot < 0 || memory->Slot == MemorySlotType(slot); });
    // The cards of the last filter have to go first, or the new ones would be added after them.
    _memoryInventoryContainer->DestroyChildren();
    _memoryInventoryRoot->SetActive(true);
    for (const auto& memory : memories) {
        Engine::Instantiate(_memoryItemTemplate, _memoryInventoryContainer.Get())
            ->GetComponentInChildren<MemoryPolaroid>()
            ->Init(memory, {}, {}, Bind(this, &RosterMemoriesTab::OpenMemoryDetails));
    }
}

// A memory with a carrier can be removed, and one without can be assigned. The other panel is left
// as it is, so a carried memory and a new one can be open side by side.
void RosterMemoriesTab::OpenMemoryDetails(Shared<Model::MemoryModel> memory, Shared<Model::CharacterModel> carrier) {
    if (carrier) {
        _characterMemoryDetails->Init(memory, carrier, {}, Bind(this, [=, this] { Remove(memory, carrier); }));
        _characterMemoryDetails->Owner().SetActive(true);
    } else {
        _newMemoryDetails->Init(memory, {}, Bind(this, [=, this] { AskToAssign(memory); }), {});
        _newMemoryDetails->Owner().SetActive(true);
    }
}

void RosterMemoriesTab::AskToAssign(const Shared<Model::MemoryModel>& memory) {
    // Read before the command runs, as the slot holds the new memory afterwards. The question
    // needs it for its text, and the action to know which panel to close.
    const auto replaced = _character->MemoryContainer->GetMemoryInSlot(memory->Slot);
    // The character is captured now, so the answer applies to the one the question was asked
    // about, even if another is selected by then.
    const Action<> assign = Bind(this, [this, memory, replaced, character = _character] {
        Game().Execute<Model::ChooseMemoryCommand>(character, memory, Game().VelmoraModel->MemoryInventoryDynamic);
        _newMemoryDetails->OnClosePressed();
        // The memory that went back to the shelf is in no slot for the other panel to take it from.
        if (replaced && _characterMemoryDetails->Memory() == replaced) _characterMemoryDetails->OnClosePressed();
        Refresh();
    });
    if (replaced) {
        Prompts::Ask("LOC_MEMORY_REPLACING",
                     Texts().GetText("LOC_MEMORY_REPLACING_TEXT", Texts().GetMemoryName(replaced->Id)), assign);
    } else {
        Prompts::Ask("LOC_MEMORY_CHOOSING", Texts().GetText("LOC_MEMORY_CHOOSING_TEXT"), assign);
    }
}

void RosterMemoriesTab::Remove(const Shared<Model::MemoryModel>& memory, const Shared<Model::CharacterModel>& carrier) {
    // The callback may come long after the press, so the views are updated in it and not after
    // this call. If the memory is not removed, the panel and the slots stay as they are.
    MemoryRemoval::Offer(memory, carrier, MemoryRemoval::Question::PriceAndHeld, Bind(this, [this] {
                             Popups().Close<MemoryEditingPopup>();
                             Refresh();
                             _characterMemoryDetails->OnClosePressed();
                         }));
}

}  // namespace Velmora
