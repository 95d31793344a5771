/*
 * Joins the .po files of each language folder into one table and writes that table to two places.
 * A mistake in one language ends the run before its table is written, though languages handled
 * earlier already have theirs.
 */
#include <iostream>
#include <set>

#include "core/io/Files.h"
#include "core/text/Strings.h"
#include "texts/Catalogue.h"

namespace {

std::string JoinLanguage(const Path& folder) {
    Texts::Catalogue catalogue;
    // A directory is listed in no particular order. The set sorts the paths, so the same files
    // give the same table and the same reports.
    for (const Path& file : std::set<Path>(std::filesystem::directory_iterator(folder), {})) {
        if (file.extension() == ".po") catalogue.AddFile(file, Files::ReadText(file));
    }
    if (!catalogue.Problems().empty()) throw FormatException(Strings::Join(catalogue.Problems(), "\n"));
    return catalogue.Joined();
}

void Write(const Path& file, const std::string& text) {
    Files::CreateFolders(file.parent_path());
    Files::Write(file, AsBytes(text));
}

}  // namespace

// Each folder of texts becomes the language's packaged resource and the content that stands in for the service's.
int main(int argc, char** argv) try {
    if (argc != 3) throw ArgumentException("usage: make_texts TEXTS_FOLDER OUTPUT_FOLDER");
    const Path output = argv[2];
    for (const auto& language : std::filesystem::directory_iterator(argv[1])) {
        // Loose files beside the language folders are passed over.
        if (!language.is_directory()) continue;
        const std::string code = language.path().filename();
        const std::string table = JoinLanguage(language);
        Write(output / "AppPackageLocalization" / (code + ".po"), table);
        Write(output / "BinaryLocalizationData" / code, table);
    }
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
