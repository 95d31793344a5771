/*
 * Holds the parts of content rows and tables that do not depend on the row class: splitting list
 * cells, naming a table's path and throwing look-up errors. The templates in the header call the
 * path and error helpers.
 */
#include "model/content/ContentTable.h"

#include "core/text/Strings.h"
#include "core/types/TypeInfo.h"

namespace Velmora::Model {
namespace {

// Finds the column by address, so the cell must be the row's own member; a copy gives "list".
std::string_view ColumnOf(const IKepItem& row, const OptionalText& cell) {
    const Instance instance = InstanceOf(row);
    for (const MemberInfo& column : instance.Type->Members()) {
        if (column.Address(instance.Address) == &cell) return column.Name;
    }
    return "list";
}

}  // namespace

List<std::string> IKepItem::Texts(const OptionalText& cell) const {
    if (cell.IsNull()) {
        throw NullReferenceException(
            Format("{0} row '{1}' has no {2} cell", GetType().Name(), Id, ColumnOf(*this, cell)));
    }
    List<std::string> elements(1);
    char previous = 0;
    for (const char character : cell) {
        // The backslash stays in the text: "a,b\,c" gives "a" and "b\,c", and "a," gives "a" and
        // an empty element.
        if (character == ',' && previous != '\\') {
            elements.emplace_back();
        } else {
            elements.back() += character;
        }
        previous = character;
    }
    return elements;
}

List<int32_t> IKepItem::Integers(const OptionalText& cell) const {
    // "3,x,5" gives 3, 0, 5, so positions are kept.
    return Texts(cell).Select([](const std::string& element) { return Strings::TryParseInt(element).value_or(0); });
}

std::string IContentTable::PathOf(const std::type_info& row) {
    return Format("BinaryKep/{0}List", Types::Get(row).Name());
}

void IContentTable::ThrowMissingRow(const std::string& path, std::string_view wanted) {
    throw NullReferenceException(Format("{0} has no row with {1}", path, wanted));
}

void IContentTable::ThrowMissingPosition(const std::string& path, int position, int count) {
    throw ArgumentOutOfRangeException(Format("{0} has no row at position {1} of {2}", path, position, count));
}

}  // namespace Velmora::Model
