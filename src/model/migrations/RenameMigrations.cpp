// Two content releases changed character ids, and the stored models follow them. The root model's migrations are here
// too: they drop the saved battle, which no later version can resume.

#include <boost/json/value.hpp>

#include "model/VelmoraModel.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/economy/CashierModel.h"
#include "model/migrations/Migration.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/player/PlayerModel.h"
#include "model/world/LocationModel.h"

namespace Velmora::Model {
namespace {

using Document = MigrationSteps::Document;
using Node = boost::json::value;

/// Null for a member that is missing or null.
Node* Present(Node& owner, std::string_view member) {
    // The owner itself must be an object, so a caller that may meet a null one tests for it first,
    // as `InCases` does.
    Node* value = owner.as_object().if_contains(member);
    return value && !value->is_null() ? value : nullptr;
}

/// The ids that one release changed, and the places where each model keeps a character id.
class Rename {
public:
    Rename(OrderedMap<std::string, std::string> newIds) : _newIds(std::move(newIds)) {}

    /// `what` names the members, as "character ID".
    std::string Summary(std::string_view migration, std::string_view what = "character ID") const {
        // With the first rename and "PlayerModel migration 0.0.0 -> 0.11.0," this gives
        // "PlayerModel migration 0.0.0 -> 0.11.0, changing character ID from
        // '0073_Character_Pellin' to '0159_Character_PellinDoll'". A second pair would follow with
        // " and from".
        std::string text = Format("{0} changing {1}", migration, what);
        for (std::string_view joint; const auto& [oldId, newId] : _newIds) {
            text += Format("{0} from '{1}' to '{2}'", std::exchange(joint, " and"), oldId, newId);
        }
        return text;
    }

    void InPlayer(Document& player) const { InMember(player, "PlayerCharacterId"); }

    void InCases(Document& container) const {
        // `at` throws when the list is missing, and `Run` then hands back the payload as it was.
        // The optional members below go through `Present` instead, which passes over a missing
        // list without creating it.
        for (Node& storyCase : container.at("CurrentCases").as_array()) {
            if (storyCase.is_null()) continue;
            if (Node* missions = Present(storyCase, "CompletedMissions")) {
                for (Node& mission : missions->as_array()) InMember(mission.as_object(), "TargetId");
            }
            // Holds bare ids, where the missions above are objects with the id in a member.
            if (Node* targets = Present(storyCase, "PreviousRouteRemainingTargets")) InList(*targets);
        }
    }

    void InLedger(Document& cashier) const {
        for (Node& entry : cashier.at("RewardEntries").as_array()) {
            for (Node& item : entry.at("RewardItems").as_array()) {
                // Marks the reward as a character. For any other item `RewardId` is left alone,
                // whatever it holds.
                Node* character = Present(item, "CharacterItem");
                if (!character) continue;
                InCharacter(character->as_object());
                // The reward's id is stored apart from the character's own, so both have to change
                // for the two to agree.
                InMember(item.as_object(), "RewardId");
            }
        }
    }

    void InRoster(Document& roster) const {
        for (Node& character : roster.at("Inventory").as_array()) InCharacter(character.as_object());
    }

    void InStreet(Document& location) const {
        // `Characters` is an object, not an array. Only the id inside each slot's value changes,
        // and the slot's key stays.
        for (auto& slot : location.at("Characters").as_object()) InMember(slot.value().as_object(), "NPCCharacterId");
    }

    void InOpponents(Document& soloClues) const {
        for (Node& set : soloClues.at("MissionSets").as_array()) {
            Node* mission = Present(set, "NextMission");
            // A set may have no next mission, and a mission no opponents. Either one skips to the
            // next set.
            Node* waves = mission ? Present(*mission, "Opponents") : nullptr;
            if (!waves) continue;
            // Each value in `Opponents` is itself a list of ids, and the keys are not touched.
            for (auto& wave : waves->as_object()) InList(wave.value());
        }
    }

private:
    void InText(Node& id) const {
        // The whole id must match, which is why "0005_Character_DrenVaskWounded" needs a pair of
        // its own beside "0004_Character_DrenVask". An id without a pair, or a value that is no
        // string, such as null, stays as it is.
        if (const std::string* newId = id.is_string() ? _newIds.Find(id.get_string()) : nullptr) id = *newId;
    }

    void InMember(Document& owner, std::string_view member) const {
        // The index operator would add a missing member as null, while `if_contains` leaves the
        // object without it.
        if (Node* id = owner.if_contains(member)) InText(*id);
    }

    void InList(Node& ids) const {
        for (Node& id : ids.as_array()) InText(id);
    }

    void InCharacter(Document& character) const {
        // The two ids are looked up separately, so a character whose `VisualId` differs from its
        // `Id` has just the matching one changed.
        InMember(character, "Id");
        InMember(character, "VisualId");
    }

    // From old id to new. `Summary` lists the pairs in this map's order.
    OrderedMap<std::string, std::string> _newIds;
};

// Applied by the migrations to 0.11.0, as the second rename is by those to 4.0.0.
const Rename c_firstRename({{"0073_Character_Pellin", "0159_Character_PellinDoll"}});

// The new ids really are one letter short.
const Rename c_secondRename({{"0004_Character_DrenVask", "0004_Character_DrenVas"},
                             {"0005_Character_DrenVaskWounded", "0005_Character_DrenVasWounded"}});

std::string WipeCombat(Document& root, std::string_view migration) {
    // Sets the member to null, and adds it if it was missing. It is not erased.
    root["Combat"] = nullptr;
    return Format("{0}, wiping out combat", migration);
}

// Does not use `FirstMigration`, which counts 0.9.0 among its sources, while here 0.9.0 is the
// target. The edit leaves its empty object alone, so the packed result is {}.
struct VelmoraModel_0_0_0_to_0_9_0
    : Migration<VelmoraModel, Version{0, 9}, Version{}, Version{0, 6}, Version{0, 7}, Version{0, 8}> {
    Input Reads() const override { return Input::Ignored; }
    std::string Edit(Document&) const override {
        return "Pre 0.9.0 primary model migration to 0.9.0, resetting primary model to null";
    }
};
REGISTER_MIGRATION(VelmoraModel_0_0_0_to_0_9_0);

// From here the root's steps form a chain, each starting at the version where the last one ended:
// 0.9.0, 0.10.0, 0.11.0, 0.13.0, 4.0.0. Changing one target means changing the next source too.
struct VelmoraModel_0_9_0_to_0_10_0 : Migration<VelmoraModel, Version{0, 10}, Version{0, 9}> {
    std::string Edit(Document& root) const override {
        return WipeCombat(root, "From 0.9.0 VelmoraModel migration to 0.10.0");
    }
};
REGISTER_MIGRATION(VelmoraModel_0_9_0_to_0_10_0);

struct VelmoraModel_0_10_0_to_0_11_0 : Migration<VelmoraModel, Version{0, 11}, Version{0, 10}> {
    std::string Edit(Document& root) const override {
        return WipeCombat(root, "VelmoraModel migration 0.10.0 -> 0.11.0");
    }
};
REGISTER_MIGRATION(VelmoraModel_0_10_0_to_0_11_0);

struct VelmoraModel_0_11_0_to_0_13_0 : Migration<VelmoraModel, Version{0, 13}, Version{0, 11}> {
    std::string Edit(Document& root) const override {
        return WipeCombat(root, "VelmoraModel migration 0.11.0 -> 0.13.0");
    }
};
REGISTER_MIGRATION(VelmoraModel_0_11_0_to_0_13_0);

struct VelmoraModel_0_13_0_to_4_0_0 : Migration<VelmoraModel, Version{4}, Version{0, 13}> {
    std::string Edit(Document& root) const override {
        root["Combat"] = nullptr;
        // The second rename reaches the player through the root, as the `PlayerModel` migration
        // below ends at 0.11.0. If `Player` is missing, `at` throws and the combat is not wiped
        // either, since `Run` returns the original payload.
        c_secondRename.InPlayer(root.at("Player").as_object());
        return c_secondRename.Summary("VelmoraModel migration 0.13.0 -> 4.0.0, wiping combat and");
    }
};
REGISTER_MIGRATION(VelmoraModel_0_13_0_to_4_0_0);

// Goes straight to 0.11.0 from any of the early versions, without a stop between.
struct CaseContainerModel_0_0_0_to_0_11_0 : FirstMigration<CaseContainerModel, Version{0, 11}> {
    std::string Edit(Document& model) const override {
        c_firstRename.InCases(model);
        return c_firstRename.Summary("CaseContainerModel migration 0.0.0 -> 0.11.0,");
    }
};
REGISTER_MIGRATION(CaseContainerModel_0_0_0_to_0_11_0);

struct CaseContainerModel_0_11_0_to_4_0_0 : Migration<CaseContainerModel, Version{4}, Version{0, 11}> {
    std::string Edit(Document& model) const override {
        c_secondRename.InCases(model);
        return c_secondRename.Summary("CaseContainerModel migration 0.11.0 -> 4.0.0,");
    }
};
REGISTER_MIGRATION(CaseContainerModel_0_11_0_to_4_0_0);

struct CashierModel_0_0_0_to_0_11_0 : FirstMigration<CashierModel, Version{0, 11}> {
    std::string Edit(Document& model) const override {
        c_firstRename.InLedger(model);
        // The wording affects the log line alone. The edit also renames the ids inside each
        // reward's character.
        return c_firstRename.Summary("CashierModel migration 0.0.0 -> 0.11.0,", "character IDs in reward entries");
    }
};
REGISTER_MIGRATION(CashierModel_0_0_0_to_0_11_0);

struct CashierModel_0_11_0_to_4_0_0 : Migration<CashierModel, Version{4}, Version{0, 11}> {
    std::string Edit(Document& model) const override {
        c_secondRename.InLedger(model);
        return c_secondRename.Summary("CashierModel migration 0.11.0 -> 4.0.0,");
    }
};
REGISTER_MIGRATION(CashierModel_0_11_0_to_4_0_0);

// Has 0.10.0 as its one source, where the other models' first renames start from the versions up
// to 0.9.0.
struct CharacterInventoryModel_0_10_0_to_0_11_0 : Migration<CharacterInventoryModel, Version{0, 11}, Version{0, 10}> {
    std::string Edit(Document& model) const override {
        c_firstRename.InRoster(model);
        return c_firstRename.Summary("CharacterInventoryModel migration 0.10.0 -> 0.11.0,");
    }
};
REGISTER_MIGRATION(CharacterInventoryModel_0_10_0_to_0_11_0);

struct CharacterInventoryModel_0_11_0_to_4_0_0 : Migration<CharacterInventoryModel, Version{4}, Version{0, 11}> {
    std::string Edit(Document& model) const override {
        c_secondRename.InRoster(model);
        return c_secondRename.Summary("CharacterInventoryModel migration 0.11.0 -> 4.0.0,");
    }
};
REGISTER_MIGRATION(CharacterInventoryModel_0_11_0_to_4_0_0);

struct PlayerModel_0_0_0_to_0_11_0 : FirstMigration<PlayerModel, Version{0, 11}> {
    std::string Edit(Document& model) const override {
        c_firstRename.InPlayer(model);
        return c_firstRename.Summary("PlayerModel migration 0.0.0 -> 0.11.0,");
    }
};
REGISTER_MIGRATION(PlayerModel_0_0_0_to_0_11_0);

// The ids here belong to the characters placed in a location's slots, hence the other wording in
// the summary.
struct LocationModel_0_0_0_to_0_11_0 : FirstMigration<LocationModel, Version{0, 11}> {
    std::string Edit(Document& model) const override {
        c_firstRename.InStreet(model);
        return c_firstRename.Summary("LocationModel migration 0.0.0 -> 0.11.0,", "NPCCharacterIds");
    }
};
REGISTER_MIGRATION(LocationModel_0_0_0_to_0_11_0);

struct LocationModel_0_11_0_to_4_0_0 : Migration<LocationModel, Version{4}, Version{0, 11}> {
    std::string Edit(Document& model) const override {
        c_secondRename.InStreet(model);
        return c_secondRename.Summary("LocationModel migration 0.11.0 -> 4.0.0,", "NPCCharacterIds");
    }
};
REGISTER_MIGRATION(LocationModel_0_11_0_to_4_0_0);

// The model's one migration here starts at 2.0.0, so the second rename is the only one applied to
// its opponents.
struct SoloClueModel_2_0_0_to_4_0_0 : Migration<SoloClueModel, Version{4}, Version{2}> {
    std::string Edit(Document& model) const override {
        c_secondRename.InOpponents(model);
        return c_secondRename.Summary("SoloClueModel migration 2.0.0 -> 4.0.0,");
    }
};
REGISTER_MIGRATION(SoloClueModel_2_0_0_to_4_0_0);

}  // namespace
}  // namespace Velmora::Model
