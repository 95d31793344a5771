// make_art <sheets folder> <output folder>
//
// Cuts the sheets into drawings, and copies the ".sprite" settings that lie beside the drawings' places as they are.
#include <filesystem>
#include <iostream>

#include "art/Sheets.h"
#include "core/io/Files.h"

namespace {

namespace fs = std::filesystem;

Art::Documents ReadSheets(const fs::path& folder) {
    Art::Documents sheets;
    for (const fs::path& file : fs::recursive_directory_iterator(folder)) {
        if (file.extension() == ".svg")
            sheets[file.lexically_relative(folder).replace_extension()] = Files::ReadText(file);
    }
    return sheets;
}

void Write(const fs::path& file, const std::string& text) {
    Files::CreateFolders(file.parent_path());
    Files::Write(file, AsBytes(text));
}

}  // namespace

int main(int count, char** arguments) try {
    // Returns 2 for wrong arguments, 1 for any failure and 0 otherwise.
    if (count != 3) {
        std::cerr << "usage: make_art <sheets folder> <output folder>\n";
        return 2;
    }
    const fs::path sheets = arguments[1], output = arguments[2];
    // All sheets are cut before the first file is written, so a mistake in any of them leaves the
    // output folder as it was.
    for (const auto& [path, text] : Art::CutSheets(ReadSheets(sheets))) Write(output / (path + ".svg"), text);
    for (const fs::path& file : fs::recursive_directory_iterator(sheets)) {
        if (file.extension() == ".sprite") Write(output / file.lexically_relative(sheets), Files::ReadText(file));
    }
} catch (const std::exception& error) {
    std::cerr << "make_art: " << error.what() << '\n';
    return 1;
}
