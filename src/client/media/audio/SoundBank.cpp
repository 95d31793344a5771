/*
 * Builds events and their components from the assets in the audio events folder. `ReadFolder`
 * groups the lines of the banks by name, `Audible` picks those that can sound, and the
 * `BankedSounds` constructor makes one event per name, which refers to its components by hash.
 */
#include "client/media/audio/SoundBank.h"

#include "core/types/Describe.h"

namespace Kestrix::Sdk::Audio {
namespace {

using namespace Engine;
using Sounds = List<Shared<AudioComponent>>;

const std::string c_folder = "audio/events/";

bool HasClip(const Shared<AudioComponent>& sound) {
    return sound->Clip || !sound->Clips.empty();
}

OrderedMap<std::string, Sounds> ReadFolder() {
    OrderedMap<std::string, Sounds> byName;
    for (const AssetFile& file : Resources::Files("")) {
        if (!file.Path.starts_with(c_folder)) continue;
        const Shared<Asset> asset = Resources::Load(file);
        // Only opens an entry, so a clip without a bank line still becomes an event; `Audible`
        // loads the clip later. A file named `audio/events/ui/click` gives the name `ui/click`.
        if (asset.Is<AudioClip>()) byName.GetOrAdd(file.Name().substr(c_folder.size()));
        if (const auto bank = asset.As<SoundBank>()) {
            for (const auto& sound : bank->Sounds) byName.GetOrAdd(sound->DefinitionID).Add(sound);
        }
    }
    return byName;
}

/// The lines that have clips; else the first line, or a default one, with the clip that is named like the event.
Sounds Audible(const std::string& name, const Sounds& lines) {
    if (lines.Any(HasClip)) return lines.Where(HasClip);
    // An authored line is filled in directly, which keeps its other settings.
    const Shared<AudioComponent> sound = lines.empty() ? New<AudioComponent>() : lines.front();
    sound->DefinitionID = name;
    sound->Clip = Resources::Load<AudioClip>("/" + c_folder + name);
    // Without a clip the event is still listed, but has no components and plays nothing.
    return sound->Clip ? Sounds{sound} : Sounds{};
}

}  // namespace

DESCRIBE(SoundBank) {
    type.Base<DataAsset>().FIELDS(Sounds);
}

const BankedSounds& BankedSounds::Get() {
    return PerHost<BankedSounds>();
}

BankedSounds::BankedSounds() {
    for (const auto& [name, lines] : ReadFolder()) {
        AudioEvent& event = *Events.emplace_back(New<AudioEvent>());
        event.DefinitionID = name;
        for (const Shared<AudioComponent>& sound : Audible(name, lines)) {
            // A line with a list of clips becomes `Random`, whatever type it was authored with.
            if (!sound->Clips.empty()) sound->Type = AudioComponentType::Random;
            event.Components.Add({sound->GuidHash});
            Components.Add(sound);
        }
    }
}

}  // namespace Kestrix::Sdk::Audio
