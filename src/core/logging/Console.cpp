/*
 * Prints entries to standard error, unless a listener stops that, and then passes them to the
 * listeners, all under one process-wide lock. Listeners enter the list when constructed and leave
 * it when destroyed.
 */
#include "core/logging/Console.h"

#include <cstdio>
#include <mutex>

#include "core/ScopeExit.h"

inline namespace Core {
namespace Console {
namespace {

struct State {
    // Recursive because a listener may log, or create another listener, on the thread that already
    // holds it.
    std::recursive_mutex Mutex;
    List<const Listener*> Listeners;
    bool IsNotifying = false;
};

/// Never destroyed: statics may log while they go.
State& TheState() {
    static auto* state = new State();
    return *state;
}

}  // namespace

void Write(LogType type, std::string_view message) {
    State& state = TheState();
    const std::lock_guard lock(state.Mutex);

    if (!state.Listeners.Any(
            [](const Listener* listener) { return listener->_printing == Listener::Printing::Stops; })) {
        const std::string line = (type == LogType::Log ? "" : EnumName(type) + ": ") + std::string(message) + '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }

    // An entry logged from inside a listener has been printed by now and ends here; otherwise it
    // would call the listeners again without end.
    if (std::exchange(state.IsNotifying, true)) return;
    const ScopeExit done([&] { state.IsNotifying = false; });
    const Entry entry{.Type = type, .Message = std::string(message)};
    // Goes by index and reads the count each time, since a listener may add another while it runs.
    for (int i = 0; i < state.Listeners.Count(); ++i) state.Listeners[i]->_hear(entry);
}

void Log(std::string_view message) {
    Write(LogType::Log, message);
}

void LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}

void LogError(std::string_view message) {
    Write(LogType::Error, message);
}

void LogException(const std::exception& error) {
    Write(LogType::Exception, ErrorText(error));
}

Listener::Listener(std::function<void(const Entry&)> hear, Printing printing)
    : _hear(std::move(hear)), _printing(printing) {
    const std::lock_guard lock(TheState().Mutex);
    TheState().Listeners.Add(this);
}

Listener::~Listener() {
    const std::lock_guard lock(TheState().Mutex);
    TheState().Listeners.Remove(this);
}

}  // namespace Console
}  // namespace Core
