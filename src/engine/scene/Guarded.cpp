/*
 * Fetches the exception through std::current_exception, so callers need not name its type.
 */
#include "engine/scene/Guarded.h"

#include "core/Errors.h"
#include "core/logging/Console.h"

namespace Engine {

void LogCurrentException() {
    Console::Write(LogType::Exception, ErrorText(std::current_exception()));
}

}  // namespace Engine
