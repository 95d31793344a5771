#pragma once

#include "engine/platform/Folders.h"
#include "support/core/TemporaryFolder.h"

namespace Testing {

/// A small disk of the test's own, which takes the device's saves and preferences while it lives (the analytics and the
/// content cache keep theirs beside it). Mounting it needs the right to mount, which a test run as an ordinary user
/// lacks.
class SmallDisk {
public:
    SmallDisk();
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool IsMounted() const { return _isMounted; }
    const Path& Root() const { return _folder.Root(); }

    /// Takes all the space that is left.
    void Fill() const;
    void Free() const;

    void SetReadOnly(bool readOnly) const;

private:
    Path Filler() const { return Root() / "filler"; }

    TemporaryFolder _folder;
    bool _isMounted = false;
    Engine::Folders::Overrides _earlier;
};

}  // namespace Testing
