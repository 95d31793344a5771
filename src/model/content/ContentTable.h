#pragma once

#include <concepts>
#include <typeinfo>

#include "model/Sdk.h"

namespace Velmora::Model {

/// A row of game-design data. Rows belong to the content manager: a model that changes one stores a copy.
class IKepItem : public Object {
public:
    /// Never read: an inactive row counts like any other.
    bool Active = false;
    OptionalText Id;

protected:
    // A list cell is split at every comma that has no backslash before it, and nothing else is done to it, so an empty
    // cell gives one element. An absent cell is an error.
    List<std::string> Texts(const OptionalText& cell) const;
    /// An element that is no integer reads as 0.
    List<int32_t> Integers(const OptionalText& cell) const;
};

/// Any content table, for the tools that show them all.
class IContentTable : public Lumo::Sdk::ILumoSerializable {
public:
    virtual List<Shared<IKepItem>> Rows() const = 0;

protected:
    static std::string PathOf(const std::type_info& row);
    [[noreturn]] static void ThrowMissingRow(const std::string& path, std::string_view wanted);
    [[noreturn]] static void ThrowMissingPosition(const std::string& path, int position, int count);
};

/// The rows of one table in their delivered order, read with `content.Table<CharactersList>()`. The first match wins
/// every look-up. `Find` gives an empty pointer where `Get` throws, as a null reference, an error that names the
/// missing row; `At` throws an index error.
template <class Row>
class ContentTable final : public IContentTable, public List<Shared<Row>> {
    using RowList = List<Shared<Row>>;

public:
    ContentTable() = default;
    explicit ContentTable(RowList rows) : RowList(std::move(rows)) {}

    /// As "BinaryKep/CharactersList".
    static const std::string& Path() {
        static const std::string path = PathOf(typeid(Row));
        return path;
    }

    Shared<Row> Find(std::predicate<const Shared<Row>&> auto matches) const { return RowList::Find(matches); }
    Shared<Row> Find(std::string_view id) const {
        return RowList::Find([id](const Shared<Row>& row) { return row->Id == id; });
    }

    /// `wanted` is a format for the error, as `Get(matches, "level {0}", level)`.
    Shared<Row> Get(std::predicate<const Shared<Row>&> auto matches, std::string_view wanted,
                    const auto&... arguments) const {
        if (Shared<Row> row = Find(matches)) return row;
        ThrowMissingRow(Path(), Format(wanted, arguments...));
    }
    Shared<Row> Get(std::string_view id) const {
        if (Shared<Row> row = Find(id)) return row;
        ThrowMissingRow(Path(), Format("id '{0}'", id));
    }

    const Shared<Row>& At(int position) const {
        if (!this->HasIndex(position)) ThrowMissingPosition(Path(), position, this->Count());
        return (*this)[position];
    }
    const Shared<Row>& First() const { return At(0); }

    List<Shared<IKepItem>> Rows() const override { return {this->begin(), this->end()}; }

    static void Describe(TypeBuilder<ContentTable>& type);
};

}  // namespace Velmora::Model
