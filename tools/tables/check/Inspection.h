#pragma once

#include "core/types/TypeInfo.h"
#include "tables/check/Checker.h"

namespace Tables {

/// One run of the checker: the content, and what has been found wrong with it.
class Inspection {
public:
    using Row = Velmora::Model::IKepItem;

    explicit Inspection(const TableSet& content) : Content(content) {}

    const TableSet& Content;
    List<std::string> Problems;

    template <class T>
    const Velmora::Model::ContentTable<T>& All() const {
        return Content.Table<Velmora::Model::ContentTable<T>>();
    }

    /// Reports the row unless the condition holds.
    void Expect(bool holds, const Row& row, std::string_view format, const auto&... arguments) {
        if (!holds) Report(Content.PlaceOf(&row), Format(format, arguments...));
    }

    /// Reports the table unless one of its rows matches.
    template <class T>
    void ExpectRow(auto matches, std::string_view format, const auto&... arguments) {
        if (All<T>().Any([&](const Shared<T>& row) { return matches(*row); })) return;
        Report(TypeOf<T>().Name(), "needs a row " + Format(format, arguments...));
    }

    /// A line that makes many rows is reported once.
    void Report(std::string_view place, std::string_view what);

    static std::string CellOf(const Row& row, std::string_view column);
};

/// Ids that are unique, and cells that name rows of other tables.
void CheckReferences(Inspection& inspection);
/// Characters, their curves and skills, memories and reward boxes.
void CheckCollection(Inspection& inspection);
/// The map, the cases and the other missions.
void CheckMissions(Inspection& inspection);
void CheckTexts(Inspection& inspection, const TextKeys& texts);

}  // namespace Tables
