#include "game/shell/popups/DownloadPopup.h"

#include "client/media/bundles/AssetBundleManager.h"
#include "core/logging/Console.h"
#include "core/logging/Log.h"
#include "core/types/Describe.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/shell/GameManager.h"
#include "game/shell/device/DeviceInfoHelper.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "model/content/Config.h"
#include "model/content/MapTables.h"
#include "model/content/TutorialTables.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora {

using namespace Engine;
using Kestrix::Sdk::AssetBundleManager::AssetBundleManager;

namespace {

/// 1 means do not ask.
constexpr const char* c_showPopupKey = "SHOW_DOWNLOAD_POPUP_KEY";
// The translations were written for the keys used crosswise like this.
constexpr const char* c_laterDownloadTextKey = "LOC_UI_INSTRUCTION_INITIAL_DOWNLOAD";
constexpr const char* c_initialDownloadTextKey = "LOC_UI_INSTRUCTION_LATER_DOWNLOAD";
constexpr float c_secondsBeforeRetry = 1;

void DownloadTheRestUnseen() {
    AssetBundleManager::Instance()->DownloadAssetBundlesWhere(
        [](const auto& bundle) { return !bundle.Cached(); },
        [] { LogManager::GetLogger<DownloadPopup>().Info("Download all AssetBundles success"); }, Console::LogError);
}

}  // namespace

DESCRIBE(DownloadPopup) {
    type.Base<PopupBase>()
        .REQUIRED_FIELDS(_hasWifi, _recommendWifi, _doNotShowAgain, _prompt, _progress, _progressFill, _progressAmount,
                         _continueButton)
        .HANDLERS(OnContinuePressed);
}

bool DownloadPopup::ShouldShowPopup() {
    return Preferences::GetInt(c_showPopupKey) == 0;
}

void DownloadPopup::SetShouldShowPopup(bool show) {
    Preferences::SetInt(c_showPopupKey, show ? 0 : 1);
}

void DownloadPopup::OnShowPopupToggleChanged(bool newValue) {
    SetShouldShowPopup(newValue);
}

void DownloadPopup::OnCreated() {
    PopupBase::OnCreated();
    Destroyed.Add([] { Screen::SetKeepAwake(false); });
}

void DownloadPopup::OnOpen() {
    PopupBase::OnOpen();
    // The opener's callback came too early to close it, and unseen it would stay on top of the stack.
    if (!_request.IsShown) return Dismiss();
    Screen::SetKeepAwake(true);
}

void DownloadPopup::OnClose() {
    PopupBase::OnClose();
    Screen::SetKeepAwake(false);
}

List<std::string> DownloadPopup::GetInitialAssets(const std::string& locationId) {
    List<std::string> assets;
    const auto add = [&](const std::string& name) {
        // A character without a template of its own has a stand-in, and needs no download.
        if (AssetBundleManager::Instance()->HasAsset(name) && !assets.Contains(name)) assets.Add(name);
    };
    const auto addCharacter = [&](const std::string& id) {
        add(Format("Character_{0}_Prefab", CharacterHelpers::GetCharacterVisualId(id).substr(0, 4)));
    };

    const Lumo::Sdk::IContentManager& content = Game().Content();
    const auto& waves = content.Table<Model::FTUEBattlesList>();
    for (const std::string& id : Model::GetConfig(content).GetPlayerCharacters()) addCharacter(id);
    for (const auto& wave : waves) add(wave->ArenaLocation);
    for (const auto& wave : waves) addCharacter(wave->MissionGiverID);
    for (const auto& wave : waves) std::ranges::for_each(wave->GetEnemyID(), addCharacter);
    add(content.Table<Model::MapLocationsList>().Get(locationId)->LocationScene);
    return assets;
}

void DownloadPopup::DownloadInitialAssets(List<std::string> assets, Action<> onDone) {
    Prepare({std::move(assets), std::move(onDone), DownloadMode::Initial});
    Download(_request);
}

void DownloadPopup::DownloadAssets(List<std::string> assets, Action<> onDone) {
    Prepare({std::move(assets), std::move(onDone), DownloadMode::Additional});
    if (!_request.IsShown) Download(_request);
}

void DownloadPopup::Prepare(Request request) {
    _request = std::move(request);
    // Offline the bundles come from the data folder, which costs the player nothing.
    _request.IsShown = ShouldShowPopup() && !Kestrix::Sdk::BuildConfiguration::Active()->OfflineMode;
    ShowQuestion();
}

/// Closes the popup when there is nothing to show.
void DownloadPopup::ShowQuestion() {
    _targetAmount = double(AssetBundleManager::Instance()->GetDownloadSizeForAssets(_request.Assets)) / 1024 / 1024;
    _request.IsShown = _request.IsShown && _targetAmount > 0;
    if (!_request.IsShown) return Dismiss();

    const bool isInitial = _request.Mode == DownloadMode::Initial;
    _prompt->SetText(
        Texts().GetText(isInitial ? c_initialDownloadTextKey : c_laterDownloadTextKey, std::max(_targetAmount, 0.1)));
    _hasWifi->SetActive(DeviceInfoHelper::IsOnWifi());
    _recommendWifi->SetActive(!DeviceInfoHelper::IsOnWifi());
    SetUIDownloading(false);
}

void DownloadPopup::OnContinuePressed() {
    Download(_request);
}

/// An unseen download carries its own request, for the popup may be asked for another meanwhile.
void DownloadPopup::Download(const Request& request) {
    if (request.IsShown) SetUIDownloading(true);
    AssetBundleManager::Instance()->DownloadAssetBundlesForAssets(
        request.Assets, Bind(this, [this, request] { OnSucceeded(request); }),
        Bind(this, [this, request](const std::string& error) { OnFailed(request, error); }),
        Bind(this, &DownloadPopup::ShowProgress));
}

void DownloadPopup::OnSucceeded(const Request& request) {
    if (request.IsShown) Dismiss();
    if (request.Mode == DownloadMode::Additional) {
        if (request.IsShown && !request.IsShownForFailure) SetShouldShowPopup(!_doNotShowAgain->IsOn());
        return request.OnDone();
    }
    AssetBundleManager::Instance()->UnloadAllAssetBundles(true, [request] {
        if (request.IsShown && DeviceInfoHelper::IsOnWifi()) DownloadTheRestUnseen();
        request.OnDone();
    });
}

void DownloadPopup::OnFailed(const Request& request, const std::string& error) {
    Console::LogError(error);
    if (request.IsShown) return SetUIDownloading(false);
    // Tried again unseen, a bundle that the server cannot give held the player on the loading screen for ever, without
    // a word. Only while the popup shows another download, or there is nothing left to fetch, is it tried again so.
    if (!Popups().IsOpen(this)) {
        _request = request;
        _request.IsShown = _request.IsShownForFailure = true;
        ShowQuestion();
        if (_request.IsShown) return OpenOnTop<DownloadPopup>();
    }
    // A closed popup runs no routines.
    Game().StartRoutine(Retry(request));
}

Routine DownloadPopup::Retry(Request request) {
    const Handle self = this;
    co_await RealSeconds(c_secondsBeforeRetry);
    if (self) Download(request);
}

void DownloadPopup::Dismiss() {
    if (Popups().IsOpen(this)) Popups().Close(this);
    Popups().SetVisible(*this, false);
}

void DownloadPopup::SetUIDownloading(bool downloading) {
    _prompt->Owner().SetActive(!downloading);
    _doNotShowAgain->Owner().SetActive(!downloading && _request.Mode == DownloadMode::Additional &&
                                       !_request.IsShownForFailure);
    _continueButton->SetActive(!downloading);
    _progress->SetActive(downloading);
}

void DownloadPopup::ShowProgress(float progress) {
    _progressFill->SetFillAmount(progress);
    _progressAmount->SetText(Format("{0:F2}/{1:F2} MB.", progress * _targetAmount, _targetAmount));
}

}  // namespace Velmora
