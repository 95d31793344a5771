#pragma once

#include "core/types/TypeInfo.h"
#include "model/content/ContentTable.h"
#include "support/service/FakeContent.h"

namespace Testing {

/// Loads every table: a few rows in those that a player, a battle or a mission needs, and none in the others.
void LoadFixtureTables(FakeContent& content);

/// Rows from a grid of text whose first line names the columns. Blanks separate the cells, enumerations go by name,
/// and "-" is an empty text, as is every text column that the grid leaves out.
///
///     Id    Rarities  Clone
///     Rook  1,2       true
List<Instance> ParseRows(const TypeInfo& row, std::string_view grid);

template <class Table>
void AddRows(FakeContent& content, std::string_view grid) {
    using Row = std::remove_cvref_t<decltype(*Table().front())>;
    content.Edit<Table>().AddRange(ParseRows(TypeOf<Row>(), grid).Select(SharedAs<Row>));
}

}  // namespace Testing
