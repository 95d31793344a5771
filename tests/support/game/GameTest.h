#pragma once

#include "game/shell/GameManager.h"
#include "game/ux/Popups.h"
#include "support/engine/UiTest.h"

namespace Kestrix::Sdk {
struct BuildConfiguration;
}

namespace Testing {

class SmallDisk;

/// The real game, offline and without a window, on the real data and a fresh device. A logged error fails the test.
///
///     TEST_F(ShopTest, Sells) {
///         StartPastTutorial();
///         Open<ShopPopup>();
///         Picture("ShopPopup");
///         Ui.Tap("ShopPopup/Offer 1/Buy");
class GameTest : public UiTest {
protected:
    /// The level of a player past the tutorial, at which every feature is unlocked.
    static constexpr int32_t VeteranLevel = 12;

    // Starting

    /// A new player who has accepted the terms, at the moment when the game is ready to enter. The opening follows.
    void StartNewPlayer();
    /// A player named "Marlow" who stands in the first street with money and five characters. All models are loaded.
    void StartPastTutorial();
    /// Quits, and starts again as far as ready to enter.
    void Restart();

    // The same in steps, for tests of the start itself.

    /// Loads the first scene, and runs no frame.
    void Launch();
    /// Leaves a bare engine on the same device, once the saves handed over at the quit are on the disk, as a process's
    /// end waits for them. (A test of a start beside a save still on its way restarts the engine itself.)
    void Quit();
    /// Waits until every save handed over is on the disk or has failed, as a process's end does.
    static void FinishTheSaves();
    /// Fills the disk once no save is on its way, since one that lands after gives space back.
    static void FillTheDisk(const SmallDisk& disk);
    /// Flips one byte in the middle of the saved primary model, as a failing disk might, and gives the damaged bytes.
    Bytes DamageThePrimaryModel();
    void AcceptTerms();
    void WaitUntilReady();
    /// Until the loading screen has gone.
    void WaitUntilLanded();
    /// Called by every `Launch`, before the first scene exists.
    virtual void Configure(Kestrix::Sdk::BuildConfiguration&) {}

    // Waiting

    /// Runs frames, and gives other threads their time. Throws, saying how the game stands, when it waits in vain.
    void WaitUntil(const std::function<bool()>& condition, std::string_view what = "the condition");
    /// One frame of such a wait.
    virtual void RunFrameWhileWaiting() { Headless.RunFrame(); }

    // Popups

    template <class T>
    static bool IsOpen() {
        const auto popup = Velmora::Popups().GetFromCache<T>();
        return popup && popup->State == Velmora::PopupBase::PopupState::Open;
    }

    /// Until it is open and has had the time to come in.
    template <class T>
    Handle<T> WaitForPopup() {
        WaitUntil(IsOpen<T>, Kestrix::Sdk::ShortTypeName(typeid(T)));
        Headless.RunFor(0.6);
        return Velmora::Popups().GetFromCache<T>();
    }

    /// The title and text of the notice that opens next, pictured under that name if one is given, which is then
    /// closed.
    std::string TakeNotice(std::string_view picture = {});
    /// For a popup that has no motion of its own: waits for its close button, or the part given, which is whole in the
    /// first frame that shows it.
    void ExpectWholeOnceShown(const std::string& popup, const std::string& part = "Close");
    /// Taps its close button, or the button given, which is gone in the next frame.
    void ExpectGoneOnceClosed(const std::string& popup, const std::string& button = "Close");
    /// For a part that its screen shows as it is: waits for it, which from the first frame that shows it until any
    /// motion of the kit that plays once would have ended is whole, and neither moves nor changes its size.
    void ExpectStillOnceShown(const UiTarget& part);

    template <class T>
    Handle<T> Open(Action<T&> init = {}) {
        Velmora::OpenOnTop<T>(std::move(init));
        return WaitForPopup<T>();
    }

    /// Writes `build/screens/<name>.png`. A label that is cut short, lacks its text or puts a duration such as "4m 57s"
    /// into capitals fails the test. A name that is that of an open popup, or begins with it and a "-", also pictures
    /// the popup at every window shape.
    void Picture(std::string_view name);
    /// Draws the screen at 1280 x 720, 1024 x 768 and 2560 x 1080 into
    /// `build/screens/popups/<name>-<width>x<height>.png`, and fails on a broken label, or on text or a control of the
    /// popup that the screen's edge cuts. It runs frames.
    void PictureAtEveryWindowShape(std::string_view name, const Engine::SceneObject& popup);

    // The player

    static Velmora::Model::VelmoraModel& Root() { return *Velmora::Game().VelmoraModel; }
    void LoadAllModels();
    /// Loads the models and starts a test battle of the first character in the roster against a wharf tough, as a
    /// command, without a screen.
    void BeginBattleOfTheFirstCharacter();
    /// Runs `change` as a command, so that it has a context. Only an offline game takes it.
    void Change(Action<Lumo::Sdk::ModelCommandContext&> change);
    Shared<Velmora::Model::CharacterModel> GiveCharacter(const std::string& id, int32_t level = 1, int32_t rarity = 2);

private:
    static Handle<Velmora::PopupBase> OpenPopupNamed(std::string_view name);
    void SkipTutorial();
    void Equip();
};

}  // namespace Testing
