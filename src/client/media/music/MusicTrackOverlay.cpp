/*
 * Builds a text from the track's public state each time the GUI is drawn, and shows it in a window
 * of its own.
 */
#include "client/media/music/MusicTrackOverlay.h"

#include <imgui.h>

#include "client/media/audio/AudioManager.h"
#include "client/media/music/MusicTrack.h"
#include "core/types/Describe.h"

namespace Kestrix::Sdk::Audio::Experimental {

DESCRIBE(MusicTrackOverlay) {
    type.Base<DeveloperOverlay>();
}

void MusicTrackOverlay::OnGui() {
    // Relies on a track on the same object, which holds when MusicTrack::SetDrawDebug adds the
    // overlay.
    const MusicTrack& track = *GetComponent<MusicTrack>();
    std::string text = Format("Dsp Time: {0:F2}\nCurrent Bar: {1}\nCurrent Intensity: {2}", AudioManager::DspTime(),
                              track.CurrentBar, track.CurrentIntensity);
    for (const Handle<MusicPart>& part : track.CurrentParts) {
        text += Format("\n{0} {1} {2:F2} {3:F2} Passed bars: {4}", part->PartData.PartType,
                       part->PartData.PartIntensity, part->ScheduledTime, part->DspTimeWhenTriggered, part->CurrentBar);
    }
    // ImGui tells windows apart by their titles, so tracks with different ids get separate
    // windows.
    ImGui::Begin(("Music: " + track.DefinitionId()).c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::TextUnformatted(text.c_str());
    ImGui::End();
}

}  // namespace Kestrix::Sdk::Audio::Experimental
