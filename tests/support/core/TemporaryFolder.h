#pragma once

#include "core/io/Files.h"

namespace Testing {

/// A new, empty folder that is deleted with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const Path& Root() const { return _root; }
    Path operator/(const Path& relative) const { return _root / relative; }

private:
    Path _root;
};

}  // namespace Testing
