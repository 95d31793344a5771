#include "pipeline/device/services/FileSet.h"

namespace Lumo::Sdk {

FileSet::FileSet(Path folder, Action<> beforeStep)
    : _folder(std::move(folder)),
      _staging(_folder / "Save.staging"),
      _decided(_folder / "Save.complete"),
      _beforeStep(std::move(beforeStep)) {}

void FileSet::Replace(const OrderedMap<std::string, Bytes>& files) const {
    Recover();
    if (files.empty()) return;

    _beforeStep();
    Files::CreateFolders(_staging);
    for (const auto& [name, bytes] : files) {
        _beforeStep();
        Files::WriteDurably(_staging / name, bytes);
    }
    Files::FlushFolder(_staging);

    _beforeStep();
    rename(_staging, _decided);
    Files::FlushFolder(_folder);
    Recover();
}

void FileSet::Recover() const {
    if (exists(_staging)) {
        _beforeStep();
        remove_all(_staging);
    }
    if (!exists(_decided)) return;

    const List<Path> files(std::filesystem::directory_iterator(_decided), {});
    for (const Path& file : files) {
        _beforeStep();
        rename(file, _folder / file.filename());
    }
    Files::FlushFolder(_folder);
    _beforeStep();
    remove(_decided);
}

}  // namespace Lumo::Sdk
