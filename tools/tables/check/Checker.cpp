/*
 * Runs the checks over a finished TableSet and gathers their findings in one Inspection.
 * References come first, and the collection and mission checks run only if those left no problem,
 * while the texts are checked in either case.
 */
#include "tables/check/Checker.h"

#include "core/text/LocalizationReader.h"
#include "tables/check/Inspection.h"
#include "texts/Catalogue.h"

namespace Tables {

void Inspection::Report(std::string_view place, std::string_view what) {
    const std::string problem = Format("{0}: {1}", place, what);
    // The whole text is compared, place included, so the same finding on two lines stays two
    // entries.
    if (!Problems.Contains(problem)) Problems.Add(problem);
}

std::string Inspection::CellOf(const Row& row, std::string_view column) {
    const Instance instance = InstanceOf(row);
    const MemberInfo* member = instance.Type->FindMember(column);
    if (!member) throw KeyNotFoundException(Format("{0} has no {1}", instance.Type->Name(), column));
    // Printing through the column's shape gives text whatever its type, which lets checks loop
    // over column names. The column must be a scalar.
    return member->Form->As<ScalarShape>()->Print(member->Address(instance.Address));
}

TextKeys ReadTexts(const Path& folder) {
    Texts::Catalogue catalogue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const Path& file = entry.path();
        if (file.extension() == ".po") catalogue.AddFile(file, Files::ReadText(file));
    }
    return LocalizationReader::Read(catalogue.Joined());
}

List<std::string> Check(const TableSet& content, const TextKeys& texts) {
    Inspection inspection(content);
    CheckReferences(inspection);
    // The other checks follow references.
    if (inspection.Problems.empty()) {
        CheckCollection(inspection);
        CheckMissions(inspection);
    }
    CheckTexts(inspection, texts);
    return inspection.Problems;
}

}  // namespace Tables
