/*
 * Drives the real game from its first scene to any state a test needs. Launch only configures the
 * build and loads a scene; the game moves on when frames run, mostly inside WaitUntil, which
 * repeats a condition, a frame and a short pause until the condition holds or patience ends.
 * Shortcuts such as SkipTutorial and Equip then write to the model directly or through commands,
 * and need its parts to be attached. The picture and popup checks add failures and carry on, while
 * a wait in vain throws.
 */
#include "support/game/GameTest.h"

#include <regex>
#include <thread>

#include "core/types/Describe.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/terms/AcceptTermsPopup.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/popups/LoadingScreen.h"
#include "game/ux/popups/NotificationPopup.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterModel.h"
#include "model/content/TutorialTables.h"
#include "model/economy/CashierModel.h"
#include "model/inventory/Roster.h"
#include "model/player/BlackboardModel.h"
#include "model/player/PlayerCommands.h"
#include "model/player/PlayerModel.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "model/tutorial/FTUEModel.h"
#include "pipeline/device/services/DeviceContentCache.h"
#include "pipeline/device/services/DeviceStorageService.h"
#include "runtime/BuildConfiguration.h"
#include "support/engine/Pictures.h"
#include "support/engine/SmallDisk.h"
#include "support/model/TestBattle.h"

namespace Testing {

using namespace Velmora;
using namespace std::chrono_literals;
using Lumo::Sdk::ModelCommandContext;

namespace {

/// A wait gives up when both have passed, or the first with a failure on the screen.
constexpr int c_patienceInFrames = 3000;
constexpr auto c_patience = 15s;

/// A duration reads "4m 57s" wherever it stands, so a label that changes the case of its letters must not show one.
bool ShowsADurationInCapitals(const Engine::Label& label) {
    // Digits and one unit letter must stand alone: "4m 57s" matches at "4m", but "5min" and "x3d"
    // do not. Only small unit letters count, so a text that itself holds "4M" is not caught.
    static const std::regex s_duration(R"((^|\W)\d+[dhms](\W|$))");
    return label.Capitals() && std::regex_search(label.Text(), s_duration);
}

// A visible notice counts as a failure only while the pipeline is inactive. In a running game
// notices are ordinary, and must not cut a wait short.
bool ShowsFailure() {
    const auto notice = Popups().GetFromCache<NotificationPopup>();
    return !Game().PipelineActive && notice && notice->Visible;
}

}  // namespace

// Wraps a closure as a command. Its description registers just the base and the name, not Change,
// so the closure exists in this process alone and cannot be run again from the description.
class ChangeCommand final : public Lumo::Sdk::ModelCommand {
public:
    static void Describe(TypeBuilder<ChangeCommand>& type);

    Action<ModelCommandContext&> Change;

    void Execute(ModelCommandContext& context) override { Change(context); }
};

DESCRIBE(ChangeCommand) {
    type.Base<ModelCommand>().Name("Velmora.Model.TestChangeCommand");
}

void GameTest::StartNewPlayer() {
    Launch();
    AcceptTerms();
    WaitUntilReady();
}

void GameTest::StartPastTutorial() {
    Launch();
    // While the terms are up the player exists, and the landing has not been decided.
    WaitUntil(IsOpen<AcceptTermsPopup>, "the terms");
    SkipTutorial();
    Equip();
    // Comes after the tutorial and the equipment, because accepting lets the start go on to the
    // landing, which depends on what the player has done by then.
    AcceptTerms();
    WaitUntilReady();
    WaitUntilLanded();
}

// Accepts no terms on the way, so it suits a player who accepted them before the quit.
void GameTest::Restart() {
    Quit();
    Launch();
    WaitUntilReady();
}

void GameTest::Launch() {
    Configure(*Kestrix::Sdk::BuildConfiguration::Active());
    Engine::Scenes::Load("Startup");
}

void GameTest::Quit() {
    Engine::Application::Quit();
    // The quit waits for the disk only a moment, and the process's end for as long as it takes: the next start finds
    // every save on the disk, and a test that changes the disk after the quit is not undone by a save still on its way.
    FinishTheSaves();
    Headless.Restart();
}

// There are three separate writers, and Quit and FillTheDisk rely on all of them being idle
// afterwards. A further writer would have to be finished here too.
void GameTest::FinishTheSaves() {
    Lumo::Sdk::DeviceStorageService::Writer().Finish();
    Engine::Preferences::Writer().Finish();
    Lumo::Sdk::DeviceContentCache::Writer().Finish();
}

void GameTest::FillTheDisk(const SmallDisk& disk) {
    FinishTheSaves();
    disk.Fill();
}

// Does not wait for saves itself: call it after Quit or FinishTheSaves, or a save still on its way
// may replace the damaged file. The file must exist and hold at least one byte.
Bytes GameTest::DamageThePrimaryModel() {
    const Path file = Lumo::Sdk::DeviceStorageService::GetModelPath("");
    Bytes damaged = Files::Read(file);
    // The XOR flips the lowest bit, so the byte is sure to differ while the length stays the same.
    // In a file of 101 bytes it is the one at index 50.
    damaged[damaged.size() / 2] ^= 0x01;
    Files::Write(file, damaged);
    return damaged;
}

void GameTest::AcceptTerms() {
    // The popup can be open before its button takes a tap, so both are awaited.
    WaitUntil([this] { return IsOpen<AcceptTermsPopup>() && Ui.CanTap("AcceptTermsPopup/Accept"); }, "the terms");
    Ui.Tap("AcceptTermsPopup/Accept");
}

void GameTest::WaitUntilReady() {
    WaitUntil([] { return Game().PipelineActive && Game().IsReadyToEnter(); }, "the game to be ready");
}

void GameTest::WaitUntilLanded() {
    WaitUntil([] { return !IsOpen<LoadingScreen>(); }, "the loading screen to close");
    Headless.RunFor(1);
}

void GameTest::WaitUntil(const std::function<bool()>& condition, std::string_view what) {
    const auto deadline = std::chrono::steady_clock::now() + c_patience;
    // The condition is tested before the first frame, so one that already holds runs no frame at
    // all. It is called once per round, which lets a condition also act, as the one in
    // ReadDialogue does.
    for (int frame = 0; !condition(); ++frame) {
        // Up to frame 3000 nothing gives up, however long it takes. From frame 3001 a failure on
        // the screen ends the wait at once; otherwise it lasts until the 15 seconds are over, so a
        // fast machine that needs 5 seconds for those frames still gives other threads the
        // remaining 10.
        if (frame > c_patienceInFrames && (ShowsFailure() || std::chrono::steady_clock::now() > deadline)) {
            const auto top = Popups().FindTopmostPopup();
            const std::string notice = IsOpen<NotificationPopup>()
                                           ? " (" + Ui.TextOf("NotificationPopup/Title") + ": " +
                                                 Ui.TextOf("NotificationPopup/Notification") + ")"
                                           : "";
            throw UiFailure(Format("Waited in vain for {0}. On top: {1}{2}. Loading state: {3}", what,
                                   top ? top->Owner().Name() : "nothing", notice, Game().GetLoadingState()));
        }
        // Goes through the virtual method so that an online test can pump its link in each frame.
        // A direct call to Headless would leave the service silent during waits.
        RunFrameWhileWaiting();
        // Short waits end quickly because the first 200 frames only yield. Later ones sleep, which
        // leaves the processor to the threads being waited for and adds at least 2.8 seconds
        // before frame 3001.
        frame < 200 ? std::this_thread::yield() : std::this_thread::sleep_for(1ms);
    }
}

void GameTest::ExpectWholeOnceShown(const std::string& popup, const std::string& part) {
    const std::string path = popup + "/" + part;
    WaitUntil([&] { return Ui.IsShown(path); }, path);
    // WaitUntil returns without running another frame, so this reads the opacity in the very frame
    // that first shows the part. A fade would still be below 1 here.
    EXPECT_EQ(Ui.OpacityOf(path), 1.0f) << path;
}

void GameTest::ExpectGoneOnceClosed(const std::string& popup, const std::string& button) {
    const std::string path = popup + "/" + button;
    Ui.Tap(path);
    // Exactly one frame: a popup that fades or slides out would still show its button after it.
    Headless.RunFrame();
    EXPECT_FALSE(Ui.IsShown(path)) << path;
}

void GameTest::ExpectStillOnceShown(const UiTarget& part) {
    WaitUntil([&] { return Ui.IsShown(part); }, part.Path);
    // Taken in the first frame that shows the part, as the measure for the 15 that are compared
    // with it.
    const Engine::Rect first = Ui.Find(part)->ScreenRect();
    // The kit's motions that play once last a quarter of a second at most.
    for (int frame = 0; frame < 15; ++frame) {
        const Engine::Rect now = Ui.Find(part)->ScreenRect();
        if (Ui.OpacityOf(part) != 1 || now != first) {
            ADD_FAILURE() << Format(
                "{0} in frame {1} after the first that shows it: opacity {2}, {3} x {4} at {5} {6}, "
                "not {7} x {8} at {9} {10}",
                part.Path, frame, Ui.OpacityOf(part), now.Width, now.Height, now.X, now.Y, first.Width, first.Height,
                first.X, first.Y);
            // One report is enough; a part in motion would otherwise fail in frame after frame.
            return;
        }
        Headless.RunFrame();
    }
}

std::string GameTest::TakeNotice(std::string_view picture) {
    WaitForPopup<NotificationPopup>();
    if (!picture.empty()) Picture(picture);
    std::string notice = Ui.TextOf("NotificationPopup/Title") + " " + Ui.TextOf("NotificationPopup/Notification");
    Ui.Tap("NotificationPopup/Ok");
    // Without this wait a second call could find the same notice still open and take it again.
    WaitUntil([] { return !IsOpen<NotificationPopup>(); });
    return notice;
}

// The frame run first brings changes made since the last one onto the screen. The picture is saved
// before the checks, so a failing label can be looked at. In a name without "-", find gives npos
// and substr keeps the whole name.
void GameTest::Picture(std::string_view name) {
    Headless.RunFrame();
    SavePicture(name);
    for (const std::string& label : Ui.BrokenLabels()) ADD_FAILURE() << name << " has a broken label: " << label;
    for (const Handle<Engine::Label>& label : Ui.ShownLabels())
        if (ShowsADurationInCapitals(*label))
            ADD_FAILURE() << name << " shows a duration in capitals: " << label->Owner().Path() << ": "
                          << label->Text();
    // "ShopPopup-Empty" shows the popup ShopPopup in one of its states.
    if (const auto popup = OpenPopupNamed(name.substr(0, name.find('-'))))
        PictureAtEveryWindowShape(name, popup->Owner());
}

// Looks popups up by the name of their scene object, since a picture's name is only text. One that
// exists but is not in the open state does not count; null makes Picture skip the window shapes.
Handle<PopupBase> GameTest::OpenPopupNamed(std::string_view name) {
    for (const Handle<PopupBase>& popup : Engine::Scenes::FindComponents<PopupBase>())
        if (popup->Owner().Name() == name && popup->State == PopupBase::PopupState::Open) return popup;
    return nullptr;
}

void GameTest::PictureAtEveryWindowShape(std::string_view name, const Engine::SceneObject& popup) {
    const glm::ivec2 usual = Engine::Screen::Size();
    for (const glm::ivec2& size : {glm::ivec2(1280, 720), {1024, 768}, {2560, 1080}}) {
        Engine::Screen::SetSize(size);
        // The layout gets two frames to follow the new size before it is pictured and checked.
        Headless.RunFrames(2);
        const std::string shape = Format("{0} at {1}x{2}", name, size.x, size.y);
        SavePicture(Format("popups/{0}-{1}x{2}", name, size.x, size.y));
        for (const std::string& label : Ui.BrokenLabels()) ADD_FAILURE() << shape << " has a broken label: " << label;
        for (const std::string& widget : Ui.ClippedWidgets(popup)) ADD_FAILURE() << shape << " cuts off " << widget;
    }
    // Puts the earlier size back, so that later taps and pictures in the same test meet the layout
    // they expect.
    Engine::Screen::SetSize(usual);
    Headless.RunFrames(2);
}

void GameTest::LoadAllModels() {
    const auto references = Root().GetDynamicRefs();
    for (const Lumo::Sdk::ModelRefBase& model : references) {
        // Models already attached are not requested again. The loads finish during the wait below,
        // which checks the same list and ends at once if it is empty.
        if (!model.IsAttached()) Game().Pipeline->LoadModel(model, [] {}, {});
    }
    WaitUntil([&] { return std::ranges::all_of(references, &Lumo::Sdk::ModelRefBase::IsAttached); }, "the models");
}

void GameTest::BeginBattleOfTheFirstCharacter() {
    LoadAllModels();
    // The team is named by the RefId of characters the player owns, the enemies by content id. The
    // roster must hold at least one character.
    const List<int64_t> team{Root().CharacterInventoryDynamic->Inventory.front()->RefId};
    Game().Execute<Testing::BeginTestBattleCommand>(Game().VelmoraModel, team,
                                                    List<List<std::string>>{{"0051_Character_WharfTough"}});
}

void GameTest::Change(Action<ModelCommandContext&> change) {
    const auto command = New<ChangeCommand>();
    command->Change = std::move(change);
    Game().Pipeline->ExecuteCommand(command);
}

Shared<Model::CharacterModel> GameTest::GiveCharacter(const std::string& id, int32_t level, int32_t rarity) {
    Shared<Model::CharacterModel> character;
    // The closure writes to a local variable by reference, so this relies on the command having
    // run by the time Change returns.
    Change([&](ModelCommandContext& context) {
        character = Model::CreateRosterCharacter(context, id, level, rarity);
        Root().CharacterInventoryDynamic->AddItem(character);
    });
    return character;
}

void GameTest::SkipTutorial() {
    Model::FTUEModel& steps = *Root().FTUEModelDynamic;
    while (steps.GetNextFTUEStep()) steps.MarkCurrentFTUEDone();

    Model::FTUEBattlesModel& battles = *Root().FTUEBattlesModelDynamic;
    for (const auto& wave : battles.GetRemainingFTUEBattles()) {
        // The check keeps a battle that is already completed from being listed twice.
        if (!battles.CompletedFTUEBattles->Contains(wave->Id)) battles.CompletedFTUEBattles->Add(wave->Id);
    }
    // The manager holds its own count and current step, so it is set to agree with the model
    // changed above.
    FTUEManager::Instance()->SetRemainingFTUEBattles(0);
    FTUEManager::Instance()->SetCurrentFTUEStep(nullptr);

    Game().Execute<Model::SetOpeningTextSeenCommand>(Root().Blackboard);
    Game().Execute<Model::SetNameCommand>(Root().Player, "Marlow");
    Game().AutopickPlayerCharacter();
}

void GameTest::Equip() {
    Root().Player->Level = VeteranLevel;
    Root().Cashier->DebugSet(Model::CurrencyType::Cash, Game().Pipeline->Time(), 25'000);
    Root().Cashier->DebugSet(Model::CurrencyType::Diamonds, Game().Pipeline->Time(), 1'500);

    // With the character picked at the end of SkipTutorial these make five. The first two take the
    // default rarity of 2.
    GiveCharacter("0110_Character_Wrenna", 8);
    GiveCharacter("0011_Character_ConstablePike", 8);
    GiveCharacter("0021_Character_LucanDeverel", 10, 3);
    GiveCharacter("0033_Character_PipSorrel", 10, 3);
}

}  // namespace Testing
