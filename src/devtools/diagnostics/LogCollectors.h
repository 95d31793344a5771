#pragma once

#include "devtools/diagnostics/LogHistory.h"
#include "engine/ui/DeveloperOverlay.h"

namespace Velmora {

/// The log console: a window that is shown while its object is active, and records also while it is not.
class DebugLogHUD final : public Engine::DeveloperOverlay {
public:
    static void Describe(TypeBuilder<DebugLogHUD>& type);

    LogHistory History;

    void OnGui() override;

private:
    void OnCreate() override;
    void HandleLog(const Console::Entry& entry) { History.Add(entry); }
    void DragByTitleBar();
    void DrawMessages() const;
    void DrawControls();

    bool _stackTraces = false;
    bool _isDragged = false;
};

/// Keeps the latest messages in a build without the debug menu.
class TestBuildFeedback final : public Engine::Component {
public:
    static void Describe(TypeBuilder<TestBuildFeedback>& type);

    LogHistory History;

private:
    void OnCreate() override;
    void HandleLog(const Console::Entry& entry) { History.Add(entry); }
};

}  // namespace Velmora
