/*
 * Turns a folder of table sheets into packed files, writing only after reading and checking have
 * found no problem, so rejected content leaves the output folder untouched.
 */
#include <iostream>

#include "core/text/Strings.h"
#include "tables/check/Checker.h"

int main(int argc, char** argv) try {
    if (argc != 4) throw ArgumentException("usage: make_tables TABLES_FOLDER OUTPUT_FOLDER TEXTS_FOLDER");
    List<std::string> problems;
    const Tables::TableSet content(Tables::ReadSheets(argv[1]), problems);
    // A row that was left out would be missed in many places.
    if (problems.empty()) problems = Tables::Check(content, Tables::ReadTexts(argv[3]));
    // Joined into one error, so that a single run shows the whole list.
    if (!problems.empty()) throw FormatException(Strings::Join(problems, "\n"));

    for (const auto& [path, bytes] : content.Pack()) {
        const Path file = Path(argv[2]) / path;
        Files::CreateFolders(file.parent_path());
        Files::Write(file, bytes);
    }
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
