#pragma once

#include "client/ui/popups/PopupBase.h"

namespace Engine {
class Image;
class Label;
class Toggle;
}  // namespace Engine

namespace Velmora {

/// Sees to it that bundles are on the device, and shows the progress. A download after start-up first asks the player,
/// unless they have switched the question off. It closes itself once it succeeds; a download that fails shows the
/// continue button, with which the player tries again.
class DownloadPopup final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    static void Describe(TypeBuilder<DownloadPopup>& type);

    /// What the first minutes need: the tutorial's characters and arenas, and the player's street.
    static List<std::string> GetInitialAssets(const std::string& locationId);

    /// Leaves the bundles in the cache, not loaded.
    void DownloadInitialAssets(List<std::string> assets, Action<> onDone);
    /// Leaves the bundles of those assets and scenes loaded.
    void DownloadAssets(List<std::string> assets, Action<> onDone);

    static bool ShouldShowPopup();
    static void SetShouldShowPopup(bool show);
    /// The settings' switch of the question, which can ask it again after "Do not ask again".
    static void OnShowPopupToggleChanged(bool newValue);

    void OnCreated() override;
    void OnOpen() override;
    void OnClose() override;

private:
    enum class DownloadMode { Initial, Additional };

    struct Request {
        List<std::string> Assets;
        Action<> OnDone;
        DownloadMode Mode = DownloadMode::Initial;
        bool IsShown = false;
        /// Shown only because it failed unseen: the player's choice not to be asked stays as it was.
        bool IsShownForFailure = false;
    };

    void Prepare(Request request);
    void ShowQuestion();
    void OnContinuePressed();
    void Download(const Request& request);
    void OnSucceeded(const Request& request);
    void OnFailed(const Request& request, const std::string& error);
    Engine::Routine Retry(Request request);
    void Dismiss();
    void SetUIDownloading(bool downloading);
    void ShowProgress(float progress);

    Handle<Engine::SceneObject> _hasWifi;
    Handle<Engine::SceneObject> _recommendWifi;
    Handle<Engine::Toggle> _doNotShowAgain;
    Handle<Engine::Label> _prompt;
    Handle<Engine::SceneObject> _progress;
    Handle<Engine::Image> _progressFill;
    Handle<Engine::Label> _progressAmount;
    Handle<Engine::SceneObject> _continueButton;

    Request _request;
    /// In megabytes.
    double _targetAmount = 0;
};

}  // namespace Velmora
