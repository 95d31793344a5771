/*
 * Declares the picture tables, each a class that passes itself to its base and so gets a loading
 * slot of its own. The base also fixes what an entry holds: an icon alone by default, an icon and
 * a second picture for skills and locations, an icon and a colour for combat stat effects. The two
 * functions at the end act on the tables as a group.
 */
#pragma once

#include "game/assets/holders/IconHolderAssetBundle.h"

// The game's picture tables. docs/media.md says where each finds its pictures.

namespace Velmora {

namespace Model {
// Declared with its underlying type only, which is enough to pass it by value and keeps the
// economy header out of this one.
enum class CurrencyType : int32_t;
}

/// Currencies, experience items and evolution materials.
class GenericIconHolder final : public IconHolderAssetBundle<GenericIconHolder> {
public:
    static void Describe(TypeBuilder<GenericIconHolder>& type);

    static constexpr const char* CurrencyIconGold = "Gold";
    static constexpr const char* CurrencyIconCash = "Cash";
    static constexpr const char* CurrencyIconEnergy = "Energy";
    static constexpr const char* CurrencyIconIntel = "Intel";
    static constexpr const char* CurrencyGachaA = "GachaA";
    static constexpr const char* CurrencyGachaB = "GachaB";
    static constexpr const char* CurrencyGachaC = "GachaC";
    static constexpr const char* CurrencyGachaD = "GachaD";
    static constexpr const char* CurrencyIconEvidence = "Evidence";
    // Alignments 0 to 3 choose among these four in this order, and likewise among the evolution
    // ids below.
    static constexpr const char* XpNeutral = "XpNeutral";
    static constexpr const char* XpEnforcer = "XpEnforcer";
    static constexpr const char* XpElite = "XpElite";
    static constexpr const char* XpUnderground = "XpUnderground";
    static constexpr const char* EvolutionNeutral = "EvolutionNeutral";
    static constexpr const char* EvolutionEnforcer = "EvolutionEnforcer";
    static constexpr const char* EvolutionElite = "EvolutionElite";
    static constexpr const char* EvolutionUnderground = "EvolutionUnderground";

    // May return before the icon is set; if the table cannot be loaded, the image stays as it is.
    static void AsyncSetCurrencyIcon(const Handle<Engine::Image>& image, Model::CurrencyType type);
    // An alignment outside 0 to 3 leaves the image as it is.
    static void AsyncSetXpIcon(const Handle<Engine::Image>& image, int32_t alignment);
    static void AsyncSetEvolutionIcon(const Handle<Engine::Image>& image, int32_t alignment);
};

// An entry has two pictures: the inherited AsyncSetIcon shows its icon, AsyncSetLocationImage its
// LocationImage.
class MapLocationIconHolder final : public IconHolderAssetBundle<MapLocationIconHolder, LocationIconData> {
public:
    static void Describe(TypeBuilder<MapLocationIconHolder>& type);

    static void AsyncSetLocationImage(const Handle<Engine::Image>& image, const std::string& id);
};

class CharacterRosterIconHolder final : public IconHolderAssetBundle<CharacterRosterIconHolder> {
public:
    static void Describe(TypeBuilder<CharacterRosterIconHolder>& type);
};

// The second picture of an entry, its Background, comes from the table's backdrop patterns unless
// it was authored.
class CombatSkillIconHolder final : public IconHolderAssetBundle<CombatSkillIconHolder, SkillIconData> {
public:
    static void Describe(TypeBuilder<CombatSkillIconHolder>& type);
};

// Built on the plain data table, so it has no SetIcon or AsyncSetIcon; callers read the icon and
// colour from the entry.
class CombatStatEffectIconHolder final : public DataHolderAssetBundle<CombatStatEffectIconHolder, ColorIconData> {
public:
    static void Describe(TypeBuilder<CombatStatEffectIconHolder>& type);
};

class MemoryTagIconHolder final : public IconHolderAssetBundle<MemoryTagIconHolder> {
public:
    static void Describe(TypeBuilder<MemoryTagIconHolder>& type);
};

/// The parts of a guild badge, by their numbers as text.
namespace Content {

class GuildBadgeColorData final : public IconHolderAssetBundle<GuildBadgeColorData> {
public:
    static void Describe(TypeBuilder<GuildBadgeColorData>& type);
};

// Under the alias below this is also the style table. Both names share one slot, so a reset
// through either clears both.
class GuildBadgeIconData final : public IconHolderAssetBundle<GuildBadgeIconData> {
public:
    static void Describe(TypeBuilder<GuildBadgeIconData>& type);
};

/// The style ids that guilds have stored index the icon table.
using GuildBadgeStyleData = GuildBadgeIconData;

}  // namespace Content

// Each for every table above.
void PreloadIconHolders();
// Afterwards Instance() throws for these tables until they have been loaded again.
void ResetIconHolders();

}  // namespace Velmora
