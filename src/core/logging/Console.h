#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "core/types/Enums.h"

inline namespace Core {

enum class LogType { Error, Assert, Warning, Log, Exception };
ENUM_NAMES(LogType, Error, Assert, Warning, Log, Exception);

/// The process's log, written to standard error. Usable from any thread.
namespace Console {

struct Entry {
    LogType Type;
    std::string Message;
    std::string StackTrace;
};

void Write(LogType type, std::string_view message);
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogException(const std::exception& error);

/// Hears every entry for as long as it exists, on the thread that writes the entry. What a listener itself logs is
/// printed but not heard.
class Listener {
public:
    enum class Printing { Continues, Stops };

    explicit Listener(std::function<void(const Entry&)> hear, Printing printing = Printing::Continues);
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener();

private:
    friend void Write(LogType, std::string_view);

    std::function<void(const Entry&)> _hear;
    Printing _printing;
};

}  // namespace Console
}  // namespace Core
