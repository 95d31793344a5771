/*
 * Asks the player to confirm taking a memory off its character at a price, and then carries it
 * out. Offer builds the question from the price row, and on confirmation checks, executes and
 * reports back. Refusal runs the same check on its own, so that a screen can disable its button
 * beforehand.
 */
#include "game/collection/memories/MemoryRemoval.h"

#include "game/collection/Funds.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/Prompts.h"
#include "model/character/CharacterModel.h"
#include "model/character/memories/MemoryCommands.h"
#include "model/character/memories/MemoryModel.h"
#include "model/content/MemoryTables.h"
#include "model/economy/CashierModel.h"

namespace Velmora::MemoryRemoval {
namespace {

Shared<Model::MemoryRemovalCosts> PriceOf(const Model::MemoryModel& memory) {
    const auto price = Game().Content().Table<Model::MemoryRemovalCostsList>().Find(
        [&](const auto& row) { return row->Level == memory.Level && row->Rarity == memory.Rarity; });
    // A missing row is an error in the content and throws, so a removal is not offered without a
    // price.
    if (price) return price;
    throw Exception(
        Format("Memory removal definition not found in KEP level: {0} rarity: {1}", memory.Level, memory.Rarity));
}

std::string QuestionAbout(const Model::MemoryModel& memory, Question question) {
    const auto price = PriceOf(memory);
    const std::string currency = Texts().GetCurrencyName(price->CurrencyType);
    std::string text = Texts().GetText("LOC_MEMORY_REMOVE_TEXT", price->CurrencyCost, currency);
    // The amount owned is that of the currency in the price row, which need not be cash.
    if (question == Question::PriceAndHeld) {
        text += "\n" + Texts().GetText("LOC_UI_YOU_HAVE_AMOUNT_ITEM", Funds::Owned(price->CurrencyType), currency);
    }
    return text;
}

}  // namespace

std::optional<Lumo::Sdk::Refusal> Refusal(const Shared<Model::MemoryModel>& memory,
                                          const Shared<Model::CharacterModel>& carrier) {
    const Model::VelmoraModel& root = *Game().VelmoraModel;
    return Game().Check<Model::RemoveMemoryCommand>(memory, carrier, root.MemoryInventoryDynamic, root.Cashier);
}

void Offer(Shared<Model::MemoryModel> memory, Shared<Model::CharacterModel> carrier, Question question,
           Action<> onRemoved) {
    // The lambda copies the shared pointers and the callback, since it runs after Offer has
    // returned.
    Prompts::Ask("LOC_MEMORY_REMOVE", QuestionAbout(*memory, question), [=] {
        // Checked on confirmation, because the player's funds may have changed while the question
        // was open. A refusal returns before onRemoved, so the caller hears only of a removal that
        // was executed.
        if (const auto refusal = Refusal(memory, carrier)) return Prompts::Refuse(*refusal);
        const Model::VelmoraModel& root = *Game().VelmoraModel;
        Game().Execute<Model::RemoveMemoryCommand>(memory, carrier, root.MemoryInventoryDynamic, root.Cashier);
        onRemoved();
    });
}

}  // namespace Velmora::MemoryRemoval
