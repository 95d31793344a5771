#pragma once

#include <functional>
#include <string>

#include "core/Event.h"

/// The process as the system sees it: its name, its pauses and its end. Main thread only.
namespace Engine::Application {

std::string Version();
std::string PackageId();

/// Raised with true when the window loses the focus or is minimised and with false when it is back. The loop goes on.
Event<bool>& PauseChanged();
bool IsPaused();
/// Raises `PauseChanged` when the state changes, and saves the preferences after a pause.
void SetPaused(bool paused);

/// True while the window is minimised or hidden, when nobody can see it: the loop goes on, but nothing is drawn or
/// shown.
bool IsHidden();
/// For the window.
void SetHidden(bool hidden);

/// Turns SIGTERM and SIGINT into a request to quit; a second one ends the process at once.
void HandleSignals();
void RequestQuit();
bool QuitRequested();

Event<>& Quitting();
/// For the frame loop, once it has stopped: raises `Quitting`, saves the preferences and clears the request.
void Quit();

/// Tells the user why the program cannot go on: on standard error, and in a message box of its own, which needs no
/// window of the program's, for a user who started it from the desktop and sees no terminal. Returns once the box has
/// been closed, once the program is asked to quit (the box then goes), or at once where no box can be shown. The box
/// never outlives the program, however it ends.
void ReportFailure(const std::string& reason);

/// Hands a web, mail or store address to the system. Any other kind is refused with a warning, because addresses also
/// come from other players' texts.
void OpenUrl(const std::string& url);
/// For tests: receives the addresses in place of the system. An empty function puts the system back.
void OverrideUrlOpener(std::function<void(const std::string&)> opener);

}  // namespace Engine::Application
