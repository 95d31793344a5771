#pragma once

#include "core/types/Describe.h"
#include "model/content/ContentTable.h"

/// Describes a row class by its columns, in their order, and registers the table of such rows.
#define DESCRIBE_TABLE(Row, ...)                                                \
    DESCRIBE(Row) {                                                             \
        type.Base<IKepItem>().FIELDS(__VA_ARGS__);                              \
    }                                                                           \
    template void ContentTable<Row>::Describe(TypeBuilder<ContentTable<Row>>&); \
    REGISTER_TYPE(ContentTable<Row>)

namespace Velmora::Model {

template <class Row>
void ContentTable<Row>::Describe(TypeBuilder<ContentTable>& type) {
    type.Name(Types::DottedName(typeid(Row)) + "List");
    type.template Base<Lumo::Sdk::ILumoSerializable>().template Base<IContentTable>().template StoredAs<RowList>();
}

}  // namespace Velmora::Model
