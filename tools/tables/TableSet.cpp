/*
 * Builds typed model objects from sheet rows by reflection, for checking and for packing. The
 * constructor first creates an empty table for each known path and one shop, then feeds in the
 * parsed rows: "Shop" rows go into a tree of pages, products and steps, and other rows are
 * appended to the table they name. A row that throws becomes a problem line, and the next row goes
 * on. The address of an accepted row is filed with its source place for later reports, and Pack
 * turns the finished tables and the shop into content files.
 */
#include "tables/TableSet.h"

#include "core/text/Strings.h"
#include "core/types/Json.h"
#include "core/types/TypeInfo.h"
#include "model/character/effects/SkillExpression.h"
#include "model/character/effects/StatusEffect.h"
#include "model/content/SocialTables.h"
#include "model/content/TableGroups.h"
#include "model/missions/cases/CaseProgressionModel.h"
#include "model/shop/ShopConfig.h"
#include "service/serialization/JsonSerializer.h"

using namespace Velmora::Model;

namespace Tables {
namespace {

// PathOf puts this prefix on and the constructor cuts it off again to get the type name, so the
// paths from AllPaths must begin with it. "Characters" becomes "BinaryKep/CharactersList", whose
// table has the type CharactersList.
constexpr std::string_view c_folder = "BinaryKep/";

std::string PathOf(std::string_view table) {
    return Format("{0}{1}List", c_folder, table);
}

List<std::string> AllPaths() {
    List<std::string> paths = InitialTables();
    paths.AddRange(CreatePlayerTables());
    paths.AddRange(RemainingTables());
    paths.Add(SupportDeskConfigList::Path());
    return paths;
}

// Throws for an unknown name. Called from AddRow this costs one row, but nothing catches it in the
// constructor's loop over the paths, so a path without a type ends the whole construction.
const TypeInfo& ModelType(std::string_view name) {
    const TypeInfo* type = Types::Find(Format("Velmora.Model.{0}", name));
    if (!type) throw KeyNotFoundException(Format("there is no type {0}", name));
    return *type;
}

/// The columns that are delivered as plain numbers but written with the names of an enumeration.
const EnumTable* NamesOf(const TypeInfo& row, std::string_view column) {
    using SkillExpression::Operator, SkillExpression::OpTarget;
    // The key is the row type and the column. A column that is not listed yields null, and TrySet
    // then parses its text as it stands.
    static const OrderedMap<std::string, const EnumTable*> columns{
        {"Characters.PreferredSequence", &EnumTableOf(SkillSequence{})},
        {"Skills.PrimaryTarget", &EnumTableOf(PrimaryTargets{})},
        {"Skills.Sequence", &EnumTableOf(SkillSequence{})},
        {"Skills.Trigger", &EnumTableOf(SkillTriggerType{})},
        {"SkillEffects.Trigger", &EnumTableOf(StatusEffect::TriggerType{})},
        {"SkillEffects.TargetGroups", &EnumTableOf(EffectTargets{})},
        {"SkillEffects.StatName", &EnumTableOf(StatName{})},
        {"SkillEffects.Op", &EnumTableOf(StatOperator{})},
        {"SkillEffects.Field", &EnumTableOf(StatField{})},
        {"SkillEffects.StackingMode", &EnumTableOf(StatusEffect::StackingModes{})},
        {"SkillExpressions.LeftTarget", &EnumTableOf(OpTarget{})},
        {"SkillExpressions.LeftField", &EnumTableOf(StatName{})},
        {"SkillExpressions.Op", &EnumTableOf(Operator{})},
        {"SkillExpressions.RightTarget", &EnumTableOf(OpTarget{})},
        {"SkillExpressions.RightField", &EnumTableOf(StatName{})},
        {"StoryMissions.SuspectConclusion", &EnumTableOf(SuspectConclusion{})},
        {"TimedMissions.BonusStatId", &EnumTableOf(StatName{})},
    };
    return columns.ValueOr(Format("{0}.{1}", row.Name(), column));
}

/// Takes a list, of which each element may be flags joined by "|".
std::string Numbered(const std::string& text, const EnumTable& names) {
    const auto number = [&](const std::string& element) {
        int64_t flags = 0;
        // Names must match in exact case and are combined with OR: if A is 1 and B is 4, "A|B,B"
        // comes out as "5,4".
        for (const std::string& name : Strings::Split(element, '|')) flags |= names.Parse(name, LetterCase::Exact);
        return ToText(flags);
    };
    return Strings::Join(Strings::Split(text, ',').Select(number), ",");
}

/// False when the object has no such column.
bool TrySet(const Instance& object, const std::string& column, const std::string& text) {
    const MemberInfo* member = object.Type->FindMember(column);
    const ScalarShape* shape = member ? member->Form->As<ScalarShape>() : nullptr;
    if (!shape) return false;
    try {
        const EnumTable* names = NamesOf(*object.Type, column);
        shape->Parse(member->Address(object.Address), names ? Numbered(text, *names) : text);
    } catch (const Exception&) {
        // Names the text and the column in place of the parser's own error. It is thrown, not
        // returned as false, so a bad value is never taken for a missing column.
        throw FormatException(Format("'{0}' is no value for {1}", text, column));
    }
    return true;
}

/// The rules take an absent list cell for an error, so every text starts empty.
Instance BlankRow(const TypeInfo& type) {
    const Instance row = type.Create();
    for (const MemberInfo& member : type.Members()) {
        if (member.Form->Id == typeid(OptionalText)) *static_cast<OptionalText*>(member.Address(row.Address)) = "";
    }
    return row;
}

}  // namespace

TableSet::TableSet(const Sheets& sheets, List<std::string>& problems) : _shop(New<ShopConfigV2>()) {
    _contents.Add(ShopConfigV2::Path(), _shop);
    for (const std::string& path : AllPaths()) {
        const Instance& table = _tables.Add(path, ModelType(path.substr(c_folder.size())).Create());
        // Shares the table object with _tables, so rows appended later also show up through Find.
        _contents.Add(path, SharedAs<IContentTable>(table));
    }
    for (const SourceRow& source : ParseSheets(sheets, problems)) {
        try {
            source.Table == "Shop" ? AddPurchaseStep(source) : AddRow(source);
        } catch (const Exception& error) {
            problems.Add(Format("{0}: {1}", source.Place, error.Message()));
        }
    }
}

void TableSet::AddRow(const SourceRow& source) {
    const Instance* table = _tables.Find(PathOf(source.Table));
    if (!table) throw KeyNotFoundException("there is no table " + source.Table);
    const MemberInfo& storage = *table->Type->StoredAs();
    const ListShape& list = *storage.Form->As<ListShape>();
    void* rows = storage.Address(table->Address);

    const Instance row = BlankRow(ModelType(source.Table));
    const Shared<IKepItem> item = SharedAs<IKepItem>(row);
    item->Active = true;
    // Set before the cells are read, so that a column can override it. The number counts the
    // accepted rows: with two in the list, the next Skills row starts as "Skills_3".
    item->Id = Format("{0}_{1}", source.Table, list.Count(rows) + 1);
    for (const auto& [column, text] : source.Values) {
        if (!TrySet(row, column, text)) throw KeyNotFoundException(Format("{0} has no {1}", source.Table, column));
    }
    // Comes after all cells have been parsed, so a row that throws leaves nothing in the table.
    // Append makes the slot, and Set puts the row's pointer into it.
    list.Element().As<PointerShape>()->Set(list.Append(rows), row);
    // The key is the address of the IKepItem part, the same pointer that Inspection::Expect hands
    // to PlaceOf.
    _places[&*item] = source.Place;
}

/// The shop is a tree, written flat: each row is a purchase step, and names its page and its product.
void TableSet::AddPurchaseStep(const SourceRow& source) {
    Cells cells = source.Values;
    const std::string pageId = cells.ValueOr("Page");
    const std::string productId = cells.ValueOr("Product");
    // Both are taken out of the copied cells, as the loop below would otherwise look for them as
    // columns of the step, the product or the image.
    if (!cells.Remove("Page") || !cells.Remove("Product")) throw FormatException("a step needs Page and Product");

    auto page = _shop->ShopPages.Find([&](const auto& known) { return known->ShopPageDefinitionId == pageId; });
    if (!page) {
        _shop->ShopPages.Add(page = New<ShopPageDefinitionV2>());
        page->ShopPageDefinitionId = pageId;
    }
    auto product = _shop->GetProductById(productId);
    if (!product) {
        page->ShopProducts.Add(product = New<ShopProductDefinitionV2>());
        product->ShopProductDefinitionId = productId;
        product->ImageSet = New<ShopProductImageV2>();
    }

    const Instance step = BlankRow(TypeOf<PurchaseStepV2>());
    for (const auto& [column, text] : cells) {
        // Any stops at the first owner that has the column, so a name that both the step and the
        // product know goes to the step.
        const List<Instance> owners{step, InstanceOf(*product), InstanceOf(*product->ImageSet)};
        if (!owners.Any([&](const Instance& owner) { return TrySet(owner, column, text); }))
            throw KeyNotFoundException("Shop has no " + column);
    }
    product->PurchaseSteps.Add(SharedAs<PurchaseStepV2>(step));
    _places[step.Address] = source.Place;
}

List<Shared<IKepItem>> TableSet::RowsOf(std::string_view table) const {
    return SharedAs<IContentTable>(_tables.At(PathOf(table)))->Rows();
}

OrderedMap<std::string, Bytes> TableSet::Pack() const {
    const auto& serializer = Lumo::Sdk::JsonSerializer::Default();
    OrderedMap<std::string, Bytes> files;
    for (const auto& [path, table] : _tables) {
        std::string json;
        // The tables are known only by their runtime type, so they go through JSON text with that
        // type beside it, while the shop is serialized directly.
        Json::Write(json, table);
        files.Add(path, serializer.Pack(*table.Type, AsBytes(json)));
    }
    files.Add(ShopConfigV2::Path(), serializer.Serialize(_shop));
    return files;
}

}  // namespace Tables
