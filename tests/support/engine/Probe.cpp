/*
 * All callbacks of a probe end in Note, which writes to one journal per host.
 */
#include "support/engine/Probe.h"

#include "core/types/Describe.h"

namespace Testing {

DESCRIBE(Probe) {
    type.Base<Engine::Component>().FIELDS(Partner, Watched);
}

void Probe::Note(const std::string& callback) {
    Journal& journal = Engine::PerHost<Journal>();
    const std::string note = Owner().Name() + "." + callback;
    journal.Notes.Add(note);
    // The note is already in the journal when its hook runs, so whatever the hook causes is noted
    // after it.
    if (journal.Hooks.contains(note)) journal.Hooks[note](*this);
}

}  // namespace Testing
