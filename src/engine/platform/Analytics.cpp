/*
 * Passes custom events to one process-wide event object, which `Sent` creates on first use.
 */
#include "engine/platform/Analytics.h"

namespace Engine::Analytics {

Event<const std::string&, const Parameters&>& Sent() {
    static Event<const std::string&, const Parameters&> s_event;
    return s_event;
}

void CustomEvent(const std::string& name, const Parameters& parameters) {
    Sent().Raise(name, parameters);
}

}  // namespace Engine::Analytics
