/*
 * Checks the type descriptions that JSON, commands and content tables rely on, by walking the
 * registered types instead of naming each one. Concrete model types are created blank and filled
 * with distinct values, written, read back and written again. The same filling lets a command's
 * listed references be traced back to the members they came from. The remaining tests hold fixed
 * the names that must resolve and the split of the content tables into load groups.
 */
#include <gmock/gmock.h>

#include <map>

#include "core/text/Strings.h"
#include "core/types/Json.h"
#include "model/content/ContentTable.h"
#include "model/content/TableGroups.h"
#include "service/serialization/JsonSerializer.h"
#include "service/serialization/SdkTypeResolver.h"

namespace Velmora::Model {
namespace {

using Lumo::Sdk::JsonSerializer;
namespace Resolver = Lumo::Sdk::SdkTypeResolver;

/// Gives every stored field, to some depth, a value that no other field has.
class Filler {
public:
    // Handles a type that is stored as one member first, then goes through the stored fields.
    // Members that are not stored, or are not fields, are left alone, since the JSON could not
    // bring their values back.
    void Fill(const Instance& object, int depth = 0) {
        if (const MemberInfo* whole = object.Type->StoredAs())
            Fill(*whole->Form, whole->Address(object.Address), depth);
        for (const MemberInfo& member : object.Type->Members()) {
            // Depth grows only here, from an object to its members. Lists, maps, optionals and
            // pointers hand it on unchanged, so the limit counts nested objects and not
            // containers.
            if (member.IsStored && member.IsField()) Fill(*member.Form, member.Address(object.Address), depth + 1);
        }
    }

private:
    // Ends the recursion for types that contain themselves. Members of an object at depth 4 are at
    // depth 5: scalars among them still get a value, while containers and records stay blank.
    static constexpr int c_maxDepth = 4;

    void Fill(const Shape& shape, void* value, int depth) {
        // Stands before the depth check so that scalars are filled at any depth.
        if (const auto* scalar = shape.As<ScalarShape>()) return scalar->Parse(value, NextText(*scalar));
        if (depth > c_maxDepth) return;
        if (const auto* optional = shape.As<OptionalShape>()) {
            Fill(optional->Inner(), optional->Ensure(value), depth);
        } else if (const auto* list = shape.As<ListShape>()) {
            // One element is appended per list, and one entry is put into each map, which is
            // enough to send the element type through the JSON.
            Fill(list->Element(), list->Append(value), depth);
        } else if (const auto* map = shape.As<MapShape>()) {
            Fill(map->Value(), map->Put(value, NextText(map->Key())), depth);
        } else if (const auto* record = shape.As<RecordShape>()) {
            Fill({value, &record->Type(), nullptr}, depth);
        } else if (const auto* pointer = shape.As<PointerShape>(); !pointer->Target().IsAbstract()) {
            // An abstract target cannot be created, so such a pointer keeps the value it had.
            // Otherwise the target is filled before it is put into the pointer.
            const Instance target = pointer->Target().Create();
            Fill(target, depth);
            pointer->Set(value, target);
        }
    }

    std::string NextText(const ScalarShape& shape) {
        // Counted up before use, so the first value is 1. Each Filler starts again from 0, which
        // gives the same type the same values on every run.
        ++_count;
        // The one kind of scalar whose values repeat: true differs from a blank false, but not
        // from other flags.
        if (shape.Id == typeid(bool)) return "true";
        // Padded with zeros to 32 digits, the length of a Guid without dashes; the count 7 gives
        // 31 zeros and a 7.
        if (shape.Id == typeid(Guid)) return Format("{0:D32}", _count);
        if (shape.Id == typeid(Bytes)) return ToBase64(AsBytes(ToText(_count)));
        // Near 2^60 a double can only step by 256, so a count of 7 added there would be lost if
        // the number passed through a double on its way.
        if (shape.Id == typeid(int64_t)) return ToText((int64_t{1} << 60) + _count);
        // Scalars that are not integers get a fraction, such as 7.1, so that one cut down to an
        // integer is noticed.
        return shape.IsInteger() ? ToText(_count) : Format("{0}.1", _count);
    }

    int _count = 0;
};

// The prefix also takes in the nested namespaces, such as those for missions or discovery.
// Abstract types are left out because the tests create an instance of each type.
List<const TypeInfo*> RuleTypes() {
    return List<const TypeInfo*>(Types::All()).Where([](const TypeInfo* type) {
        return !type->IsAbstract() && Types::DottedName(type->Id()).starts_with("Velmora.Model.");
    });
}

std::string JsonOf(const Instance& object) {
    std::string json;
    Json::Write(json, object);
    return json;
}

// Tells which types are also checked for being packed together with their type name: those named
// as commands, and those derived from one of the four bases.
bool TravelsTyped(const TypeInfo& type) {
    return type.Name().ends_with("Command") || type.Is<Model>() || type.Is<SharedModel>() ||
           type.Is<ISharedMessage>() || type.Is<IContentTable>();
}

TEST(DescribedTypes, EveryRuleTypeComesBackUnchangedBlankOrFilled) {
    // Keeps the loop from passing with nothing to do, should the registry be empty or the filter
    // match too little.
    ASSERT_GT(RuleTypes().Count(), 150);
    for (const TypeInfo* type : RuleTypes()) {
        SCOPED_TRACE(type->FullName());
        // Compares addresses: the name has to lead back to the very same description, not to an
        // equal one.
        EXPECT_EQ(Resolver::Resolve(type->FullName()), type);
        for (const bool filled : {false, true}) {
            const Instance object = type->Create();
            if (filled) Filler().Fill(object);
            const std::string json = JsonOf(object);
            // The object is compared through its JSON, written before and after reading. A field
            // that is written but not read back shows up as a difference.
            EXPECT_THAT(Json::Differences(json, JsonOf(Json::Read(json, *type))), testing::IsEmpty());
        }
        if (TravelsTyped(*type)) {
            // An empty payload is enough, since only the type that was packed with it is looked
            // at.
            EXPECT_EQ(&JsonSerializer::Default().ExtractType(JsonSerializer::Default().Pack(*type, {})), type);
        }
    }
}

/// The names of the references that a filled command lists, in its order.
List<std::string> ListedReferences(const TypeInfo& type) {
    // Works because filling gives each reference its own RefId. The ids lead from the references
    // that the command returns to the names of the members that hold them.
    const Instance command = type.Create();
    Filler().Fill(command);
    std::map<int64_t, std::string> names;
    for (const MemberInfo& member : type.Members()) {
        // The form is compared by address, so this picks out the members that are stored as model
        // references, whatever they point to.
        if (member.Form != &Lumo::Sdk::ModelRefBase::StoredForm()) continue;
        names.emplace(static_cast<Lumo::Sdk::ModelRefBase*>(member.Address(command.Address))->RefId(),
                      std::string(member.Name));
    }
    List<std::string> listed;
    // A listed reference that is not one of the command's own members has no entry here, and at()
    // throws instead of leaving it out quietly.
    for (const auto& ref : SharedAs<ModelCommand>(command)->GetModelRefs()) listed.Add(names.at(ref.RefId()));
    return listed;
}

// The host attaches a command's references in the order listed, and the service reports the first that it cannot
// find, so the order is part of what a refusal says. A reference that is not listed works on the device, where it
// comes attached, and fails on the service.
TEST(DescribedTypes, EveryCommandListsItsReferencesInTheirOrderButAFew) {
    // Commands whose list differs from the order of their members, or leaves some out. A command
    // that is not named here has to list all its references in member order.
    const std::map<std::string, List<std::string>> others{
        {"SelectPlayerCharacterCommand", {"PlayerModel", "CashierModel", "VelmoraModel", "Inventory"}},
        {"CheckSubscriptionsCommand", {"Cashier", "SubscriptionsModel"}},
        {"CreateHVTMissionCommand", {"Player", "TimedMission", "Cashier", "Characters"}},
        {"CreateUnderfireMissionCommand", {"Player", "TimedMission", "Cashier", "CharacterInventory"}},
        {"CancelUnderfireMissionSuccessfulCommand", {"SocialMissions", "Inventory"}},
        {"JoinUnderfireMissionSuccessfulCommand", {"SocialMissions", "Inventory"}},
        {"UpgradeMemoryCommand", {"Memory", "Cashier", "MemoryInventory", "CharacterInventory"}},
        {"ResumeCombatCommand",
         {"Velmora", "SoloClueModel", "CaseProgression", "DailyDungeonModel", "SoloClueMissionRef",
          "FTUEBattlesModelDynamic"}},
        // Everything but Gacha, which is sent but never used.
        {"RunFixesCommand",
         {"Velmora",
          "Player",
          "Settings",
          "Cashier",
          "ShopModelDynamic",
          "SoftSubscriptionsModelDynamic",
          "Blackboard",
          "Combat",
          "CharacterInventoryDynamic",
          "XpItemInventoryDynamic",
          "MemoryInventoryDynamic",
          "EvolutionMaterialsDynamic",
          "TimedMissionsDynamic",
          "CaseContainerDynamic",
          "DailyDungeonDynamic",
          "LocationModelDynamic",
          "EvidenceModelDynamic",
          "SoloClueModelDynamic",
          "SocialMissonsModelDynamic",
          "FTUEModelDynamic",
          "FTUEBattlesModelDynamic"}},
    };
    // Counts the exceptions that were met. An entry whose command is renamed or removed would
    // otherwise never be compared; the check after the loop then fails.
    int checked = 0;
    for (const TypeInfo* type : RuleTypes().Where([](const TypeInfo* type) { return type->Is<ModelCommand>(); })) {
        SCOPED_TRACE(type->FullName());
        List<std::string> expected;
        if (const auto other = others.find(std::string(type->Name())); other != others.end()) {
            expected = other->second;
            ++checked;
        } else {
            for (const MemberInfo& member : type->Members()) {
                if (member.Form == &Lumo::Sdk::ModelRefBase::StoredForm()) expected.Add(std::string(member.Name));
            }
        }
        EXPECT_EQ(ListedReferences(*type), expected);
    }
    EXPECT_EQ(checked, static_cast<int>(others.size()));
}

TEST(DescribedTypes, TypesKeepTheNamesThatTheServiceKnows) {
    // One name stands without its namespace on purpose: the resolver has to know types by their
    // short name too.
    for (const char* name : {
             "Velmora.Model.VelmoraModel",
             "Velmora.Model.CreatePlayerCommand",
             "SelectPlayerCharacterCommand",
             "Velmora.Model.CurvesList",
             "Velmora.Model.SupportDeskConfigList",
             "Velmora.Model.Discovery.GuildDiscovery",
             "Velmora.Model.Killswitch.KillswitchConfig",
             "Velmora.Model.FirstTimeUserExperience.FTUEModel",
             "Velmora.Model.Content.AssetBundle",
             "Velmora.Model.SupportCommands.ClearBattleSupportCommand",
         }) {
        EXPECT_TRUE(Resolver::ContainsType(name)) << name;
    }
}

TEST(DescribedTypes, TheLoadGroupsNameEveryTableOnceButTwo) {
    // These two belong to none of the load groups, so they are added by hand to make the list
    // complete.
    List<std::string> paths{"BinaryKep/CurvesList", "BinaryKep/SupportDeskConfigList"};
    for (const auto group : {InitialTables, CreatePlayerTables, RemainingTables}) paths.AddRange(group());

    const List<const TypeInfo*> tables = Resolver::ResolveInherited<IContentTable>();
    // The comparison ignores order but not number: a table named by two groups fails just as one
    // named by none.
    EXPECT_THAT(tables.Select([](const TypeInfo* table) { return Format("BinaryKep/{0}", table->Name()); }),
                testing::UnorderedElementsAreArray(paths));
}

}  // namespace
}  // namespace Velmora::Model
