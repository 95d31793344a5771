/*
 * Registers the fields of a small model tree and its commands, and runs the commands. A command
 * changes the model through the references it holds, with the context supplying time, analytics
 * and new models. A shared command may also carry a GrantCommand, which it sends on after counting
 * the visit.
 */
#include "support/service/Sample.h"

#include "core/types/Describe.h"
#include "service/host/ModelManager.h"

namespace Sample {

DESCRIBE(Purse) {
    type.Base<Model>().FIELDS(Coins);
}

DESCRIBE(Item) {
    type.Base<Model>().FIELDS(Name, Quality, IsNew, Weight, Power, Maker, Seal, Slots, Notes, Inside);
}

DESCRIBE(Chest) {
    type.Base<Model>().FIELDS(Items);
}

DESCRIBE(Hero) {
    type.Base<PrimaryModel>().FIELDS(Purse, Chest);
}

DESCRIBE(EarnCommand) {
    type.Base<ModelCommand>().FIELDS(Purse, Coins, EarnedAt);
}

void EarnCommand::Execute(ModelCommandContext& context) {
    // Checked before anything changes, so a refused command leaves the purse and EarnedAt alone.
    // From 5 coins, -5 passes and leaves 0, while -6 throws.
    if (Purse->Coins + Coins < 0) throw Exception("Not enough coins");
    Purse->Coins += Coins;
    EarnedAt = context.Time;
    context.AnalyticsManager.Analytics().RecordField("coins", Coins);
}

DESCRIBE(StoreItemCommand) {
    type.Base<ModelCommand>().FIELDS(Hero);
}

void StoreItemCommand::Execute(ModelCommandContext& context) {
    if (!Hero->Chest) Hero->Chest = context.ModelService.CreateRef<Chest>();
    Hero->Chest->Items.Add(context.ModelService.Create<Item>());
}

DESCRIBE(GrantCommand) {
    type.Base<SupportCommand>().FIELDS(Purse, Coins);
}

void GrantCommand::SetModelRefs(Lumo::Sdk::ModelManager& models) {
    // Must run before Execute, which uses Purse without a check.
    Purse = models.Primary().Cast<Hero>()->Purse;
}

DESCRIBE(Club) {
    type.Base<SharedModel>().FIELDS(Visits, Banned);
}

DESCRIBE(VisitSharedCommand) {
    type.Base<SharedCommand>().FIELDS(Reward, ForEverybody);
}

void VisitSharedCommand::Execute(Lumo::Sdk::SharedCommandContext& context) {
    ++context.SharedModel.Cast<Club>()->Visits;
    if (Reward) context.SendTrustedCommand(*Reward, ForEverybody);
}

}  // namespace Sample
