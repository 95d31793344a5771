/*
 * Walks a content table and collects the ids that fit a box row and a rarity. Each function builds
 * a `Candidates` from the row, tests every item of its table against the row's filters, and offers
 * those that pass together with their rarities. The result may be empty; the caller has to deal
 * with that before it draws.
 */
#include "model/economy/BoxCandidates.h"

#include "model/content/CharacterTables.h"
#include "model/content/MemoryTables.h"
#include "model/content/ProgressionTables.h"

namespace Velmora::Model {
namespace {

/// The include and exclude lists of one kind. While anything is excluded, the include list counts for nothing.
class Filter {
public:
    Filter(List<std::string> include, List<std::string> exclude)
        : _include(std::move(include)), _exclude(std::move(exclude)) {
        // An empty entry must not count: in the include list it would shut out every real value,
        // and in the exclude list it would switch the include list off.
        _include.RemoveAll(std::mem_fn(&std::string::empty));
        _exclude.RemoveAll(std::mem_fn(&std::string::empty));
    }

    bool Passes(const std::string& value) const {
        // With include {A, B} and no exclusions, A passes and C does not. Once {A} is excluded,
        // both B and C pass.
        return _exclude.empty() ? _include.empty() || _include.Contains(value) : !_exclude.Contains(value);
    }

private:
    List<std::string> _include;
    List<std::string> _exclude;
};

struct Candidates {
    Filter Tags;
    Filter Alignments;
    int32_t Rarity;
    List<std::string> Ids;

    Candidates(const GachaBox& row, int32_t rarity)
        : Tags(row.GetItemTagInclude(), row.GetItemTagExclude()),
          Alignments(row.GetAlignmentInclude(), row.GetAlignmentExclude()),
          Rarity(rarity) {}

    bool Admits(const std::string& tag, int32_t alignment) const {
        // The alignment lists hold texts, so the number 2 is compared as "2".
        return Alignments.Passes(ToText(alignment)) && Tags.Passes(tag);
    }
    void Offer(const std::string& id, const List<int32_t>& rarities) {
        // For rarity 3, an item with rarities {3, 4, 3} is added twice and one with {4} not at
        // all.
        Ids.insert(Ids.end(), std::ranges::count(rarities, Rarity), id);
    }
};

}  // namespace

List<std::string> GetMatchingCharacters(const IContentManager& content, const GachaBox& row, int32_t rarity,
                                        const List<std::string>& discarded) {
    Candidates candidates(row, rarity);
    for (const auto& character : content.Table<CharactersList>()) {
        // Tested ahead of the filters, so an include list cannot bring such a character back.
        if (character->ExcludeFromAllGachas || discarded.Contains(character->Id)) continue;
        // The tag lists are matched against the character's own id here, and the alignment lists
        // against its class.
        if (candidates.Admits(character->Id, character->ClassId)) {
            candidates.Offer(character->Id, character->GetRarities());
        }
    }
    return candidates.Ids;
}

List<std::string> GetMatchingXpItems(const IContentManager& content, const GachaBox& row, int32_t rarity) {
    Candidates candidates(row, rarity);
    for (const auto& item : content.Table<XpItemsList>()) {
        if (candidates.Admits(item->Id, item->Alignment)) candidates.Offer(item->Id, item->GetRarities());
    }
    return candidates.Ids;
}

List<std::string> GetMatchingMemories(const IContentManager& content, const GachaBox& row, int32_t rarity) {
    Candidates candidates(row, rarity);
    for (const auto& memory : content.Table<MemoriesList>()) {
        // Only the tag lists apply to memories; the row's alignment lists are ignored.
        if (candidates.Tags.Passes(memory->TagId)) candidates.Offer(memory->Id, memory->GetRarities());
    }
    return candidates.Ids;
}

List<std::string> GetMatchingEvolutionMaterials(const IContentManager& content, const GachaBox& row, int32_t rarity) {
    Candidates candidates(row, rarity);
    for (const auto& material : content.Table<EvolutionMaterialsList>()) {
        if (candidates.Admits(material->Id, material->AlignmentId)) {
            candidates.Offer(material->Id, material->GetRarityRange());
        }
    }
    return candidates.Ids;
}

}  // namespace Velmora::Model
