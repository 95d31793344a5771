/*
 * Turns currency types and alignments into icon ids, shows location pictures, and preloads or
 * resets the picture tables together. The setters go through the tables' asynchronous calls, so an
 * image may change only after the setter has returned. Preloading and resetting run over one type
 * list, so a new table has to be added to AllHolders to take part in either.
 */
#include "game/assets/IconHolders.h"

#include "core/types/Describe.h"
#include "model/economy/EconomyTypes.h"

namespace Velmora {
namespace {

using Engine::Image;
using Icons = GenericIconHolder;

template <class... Holder>
struct HolderSet {
    // The fold calls the classes one after another, in the order of the list.
    static void Preload() { (Holder::PreloadInstance(), ...); }
    static void Reset() { (Holder::ResetInstance(), ...); }
};

// The style table is the icon table, so that it is preloaded, and reset, a second time.
using AllHolders = HolderSet<CharacterRosterIconHolder, CombatSkillIconHolder, CombatStatEffectIconHolder,
                             GenericIconHolder, Content::GuildBadgeColorData, Content::GuildBadgeIconData,
                             Content::GuildBadgeStyleData, MapLocationIconHolder, MemoryTagIconHolder>;

std::string IconIdOf(Model::CurrencyType type) {
    switch (type) {
        using enum Model::CurrencyType;
        case Cash: return Icons::CurrencyIconCash;
        // Icon ids do not follow the names of the types: Diamonds show "Gold", and Gas below shows
        // "Energy".
        case Diamonds: return Icons::CurrencyIconGold;
        case GachaTokenA: return Icons::CurrencyGachaA;
        case GachaTokenB: return Icons::CurrencyGachaB;
        case GachaTokenC: return Icons::CurrencyGachaC;
        case GachaTokenD: return Icons::CurrencyGachaD;
        case Gas: return Icons::CurrencyIconEnergy;
        case Evidence: return Icons::CurrencyIconEvidence;
        default: return EnumName(type);
    }
}

void SetByAlignment(const Handle<Image>& image, int32_t alignment, const List<const char*>& ids) {
    // The alignment is the position in the list, so the order of the ids matters: 2 picks the
    // Elite one.
    if (ids.HasIndex(alignment)) Icons::AsyncSetIcon(image, ids[alignment]);
}

}  // namespace

DESCRIBE(GenericIconHolder) {
    type.Base<IconHolderAssetBundle>();
}

DESCRIBE(MapLocationIconHolder) {
    type.Base<IconHolderAssetBundle>();
}

DESCRIBE(CharacterRosterIconHolder) {
    type.Base<IconHolderAssetBundle>();
}

DESCRIBE(CombatSkillIconHolder) {
    type.Base<IconHolderAssetBundle>();
}

DESCRIBE(CombatStatEffectIconHolder) {
    type.Base<DataHolderAssetBundle>();
}

DESCRIBE(MemoryTagIconHolder) {
    type.Base<IconHolderAssetBundle>();
}

DESCRIBE(Content::GuildBadgeColorData) {
    type.Base<IconHolderAssetBundle>();
}

DESCRIBE(Content::GuildBadgeIconData) {
    type.Base<IconHolderAssetBundle>();
}

void GenericIconHolder::AsyncSetCurrencyIcon(const Handle<Image>& image, Model::CurrencyType type) {
    AsyncSetIcon(image, IconIdOf(type));
}

void GenericIconHolder::AsyncSetXpIcon(const Handle<Image>& image, int32_t alignment) {
    SetByAlignment(image, alignment, {XpNeutral, XpEnforcer, XpElite, XpUnderground});
}

void GenericIconHolder::AsyncSetEvolutionIcon(const Handle<Image>& image, int32_t alignment) {
    SetByAlignment(image, alignment, {EvolutionNeutral, EvolutionEnforcer, EvolutionElite, EvolutionUnderground});
}

void MapLocationIconHolder::AsyncSetLocationImage(const Handle<Image>& image, const std::string& id) {
    // The callback may run long after this call, so it holds its own copy of the id and checks
    // that the image still exists.
    Async([image, id](const Shared<MapLocationIconHolder>& table) {
        if (image) image->SetSprite(table->Get(id).LocationImage);
    });
}

void PreloadIconHolders() {
    AllHolders::Preload();
}

void ResetIconHolders() {
    AllHolders::Reset();
}

}  // namespace Velmora
