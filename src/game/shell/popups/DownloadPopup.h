#pragma once

#include "client/ui/popups/PopupBase.h"

namespace Engine {
class Label;
class Slider;
class Toggle;
}  // namespace Engine

namespace Velmora {

/// Sees to it that bundles are on the device, and shows the progress. A download after start-up first asks the player,
/// unless they have switched the question off. It closes itself.
class DownloadPopup final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    static void Describe(TypeBuilder<DownloadPopup>& type);

    /// What the first minutes need: the tutorial's characters and arenas, and the player's street.
    static void GetInitialAssets(Action<const List<std::string>&> assetList);

    /// Leaves the bundles in the cache, not loaded.
    void DownloadInitialAssets(Action<> onDone);
    /// Leaves the bundles of those assets and scenes loaded.
    void DownloadAssets(List<std::string> assets, Action<> onDone);

    static bool ShouldShowPopup();
    static void SetShouldShowPopup(bool show);

    void OnCreated() override;
    void OnOpen() override;
    void OnClose() override;

private:
    enum class DownloadMode { Initial, Additional };

    void Begin(DownloadMode mode, List<std::string> assets);
    void OnContinuePressed();
    void Download();
    void OnSucceeded();
    void OnFailed(const std::string& error);
    Engine::Routine RetrySoon();
    void Dismiss();
    void SetUIDownloading(bool downloading);
    void ShowProgress(float progress);

    Handle<Engine::SceneObject> _hasWifi;
    Handle<Engine::SceneObject> _recommendWifi;
    Handle<Engine::Toggle> _doNotShowAgain;
    Handle<Engine::Label> _initialDownloadText;
    Handle<Engine::Label> _laterDownloadText;
    Handle<Engine::Label> _progressAmount;
    Handle<Engine::Slider> _progress;
    Handle<Engine::SceneObject> _continueButton;

    Action<> _onDownloaded;
    DownloadMode _downloadMode = DownloadMode::Initial;
    List<std::string> _downloadAssets;
    /// In megabytes.
    double _targetAmount = 0;
    /// Whether the player watches this download.
    bool _isShown = false;
};

}  // namespace Velmora
