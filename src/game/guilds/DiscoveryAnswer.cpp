/*
 * Times a request from the timer's construction to the report, and turns guids into the text ids
 * that discovery requests take.
 */
#include "game/guilds/DiscoveryAnswer.h"

#include "engine/platform/Analytics.h"
#include "engine/scene/Time.h"

namespace Velmora::Guilds {

// Keeps only the pointer, so the name must outlive the timer, as a string literal does.
RequestTimer::RequestTimer(const char* eventName) : _eventName(eventName), _start(Engine::Time::UnscaledNow()) {}

void RequestTimer::Report() const {
    Engine::Analytics::CustomEvent(_eventName, {{"Duration", double(Engine::Time::UnscaledNow() - _start)}});
}

List<std::string> AsDocumentIds(const List<Guid>& ids) {
    return ids.Select(&Guid::ToString);
}

}  // namespace Velmora::Guilds
