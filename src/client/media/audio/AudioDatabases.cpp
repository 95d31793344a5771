/*
 * Answers look-ups of events, components and runtime parameters by name or hash. Events and
 * components are gathered from the holder's own list and then from the sound banks; parameters
 * come from the holder alone. An index, once built, is not refreshed, so entries added or renamed
 * later are not found through it.
 */
#include "client/media/audio/AudioDatabases.h"

#include "client/media/audio/SoundBank.h"
#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "engine/assets/markup/Vocabulary.h"

namespace Kestrix::Sdk::Audio {
namespace {

/// `complaint` names the key that is left out.
template <class Entry, class Key>
OrderedMap<Key, Shared<Entry>> IndexBy(const List<Shared<Entry>>& entries, Key Entry::* key,
                                       std::string_view complaint) {
    OrderedMap<Key, Shared<Entry>> index;
    for (const Shared<Entry>& entry : entries) {
        // The first entry keeps the key and a later one only causes a warning, so the order of
        // `entries` decides who wins.
        if (!index.TryAdd((*entry).*key, entry)) Console::LogWarning(Format(complaint, (*entry).*key));
    }
    return index;
}

// Accepts a name if the event look-up finds it, which builds the event index if need be, and
// throws otherwise.
const Engine::ValueCheck s_soundNames{
    "sound", [](const std::string& name) {
        if (AudioEventHolder::Instance()->FindEventByDefinitionId(name)) return;
        throw KeyNotFoundException("no bank in audio/events has a sound '" + name + "'");
    }};

}  // namespace

DESCRIBE(AudioEventHolder) {
    type.Base<AudioAssetHolder>().FIELDS(Events);
}

Shared<AudioEvent> AudioEventHolder::FindEventByDefinitionId(const std::string& definitionId) {
    if (!_index) {
        // A copy, so that the banks' events do not end up in the authored list. Its own events
        // come first: a "Click" here hides a bank's "Click".
        List<Shared<AudioEvent>> all = Events;
        all.AddRange(BankedSounds::Get().Events);
        _index = IndexBy(all, &AudioEvent::DefinitionID,
                         "AudioEventDatabase has duplicate event names! Duplicates of {0} are excluded from runtime "
                         "dictionary.");
    }
    return _index->ValueOr(definitionId);
}

DESCRIBE(AudioComponentHolder) {
    type.Base<AudioAssetHolder>().FIELDS(Components);
}

// Builds a new list on each call, with the holder's own components in front.
List<Shared<AudioComponent>> AudioComponentHolder::All() const {
    List<Shared<AudioComponent>> all = Components;
    all.AddRange(BankedSounds::Get().Components);
    return all;
}

Shared<AudioComponent> AudioComponentHolder::FindComponentByGuidHash(int32_t guidHash) {
    if (!_index)
        _index = IndexBy(All(), &AudioComponent::GuidHash,
                         "AudioComponentDatabase has duplicate GUIDs. Duplicates of {0} are excluded from "
                         "runtime dictionary.");
    return _index->ValueOr(guidHash);
}

// Walks the full list each time instead of using the index, which is keyed by hash. It therefore
// sees later changes, and of two equal names it returns the first without a warning.
Shared<AudioComponent> AudioComponentHolder::FindComponentByDefinitionId(const std::string& definitionId) const {
    return All().Find([&](const Shared<AudioComponent>& component) { return component->DefinitionID == definitionId; });
}

DESCRIBE(RuntimeParameterHolder) {
    type.Base<AudioAssetHolder>().FIELDS(Parameters);
}

Shared<RuntimeParameter> RuntimeParameterHolder::FindParameterByDefinitionId(const std::string& definitionId) {
    if (!_index) {
        _index = IndexBy(Parameters, &RuntimeParameter::DefinitionID,
                         "RuntimeParameterHolder has duplicate parameter names! Duplicates of {0} are excluded "
                         "from runtime dictionary.");
    }
    return _index->ValueOr(definitionId);
}

}  // namespace Kestrix::Sdk::Audio
