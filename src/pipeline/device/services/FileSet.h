#pragma once

#include "core/Core.h"
#include "core/io/Files.h"

namespace Lumo::Sdk {

/// Replaces several files of one folder as a whole. The new files are written to a staging folder, and renaming that
/// folder is the one step that decides; `Recover` then moves them into place. However the process or the disk fails,
/// the folder holds the whole earlier set or the whole new one after the next `Recover`. Failures are thrown.
class FileSet {
public:
    /// `beforeStep` runs before every change to the disk; tests interrupt a save by throwing from it.
    explicit FileSet(Path folder, Action<> beforeStep = [] {});

    void Replace(const OrderedMap<std::string, Bytes>& files) const;

    /// Finishes a replacement that was decided and discards one that was not. Call it before reading any of the files.
    void Recover() const;

private:
    Path _folder;
    Path _staging;
    Path _decided;
    Action<> _beforeStep;
};

}  // namespace Lumo::Sdk
