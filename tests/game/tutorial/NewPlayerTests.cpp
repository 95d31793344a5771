#include <gmock/gmock.h>

#include <random>
#include <set>

#include "engine/animation/Director.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Widget.h"
#include "engine/ui/controls/Button.h"
#include "game/combat/CombatVisualization.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"
#include "game/missions/street/LocationCharacterPopup.h"
#include "game/shell/services/OutsideServices.h"
#include "game/tutorial/FTUEDebugPopup.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/WorldEntities.h"
#include "game/tutorial/opening/FTUEOpeningEstablishingShot.h"
#include "game/tutorial/overlay/FTUEPopup.h"
#include "game/ux/hud/StreetHUD.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/TutorialTables.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/player/PlayerModel.h"
#include "runtime/BuildConfiguration.h"
#include "support/game/StreetTest.h"

namespace Velmora {
namespace {

using namespace Engine;
using Combat::CombatVisualization;

/// Plays as a person would: by pointer, doing what the screen asks for.
class NewPlayerTest : public Testing::StreetTest {
protected:
    /// Writes down the names of the marketing events.
    struct Events : MarketingService {
        void Track(const std::string& name, const OrderedMap<std::string, Value>&) override { Names.Add(name); }
        List<std::string> Names;
    };

    void Configure(Kestrix::Sdk::BuildConfiguration&) override { OutsideServices::Current().Marketing = Sent; }

    /// Outlives the restarts.
    Shared<Events> Sent = New<Events>();

    /// Called whenever something waits for the player, with the name of the step or the screen. It may restart the
    /// game, and then returns false.
    std::function<bool(const std::string&)> OnPrompt = [](const std::string&) { return true; };

    /// What the player does between two looks at the screen.
    Action<> Dawdle = [this] { Headless.RunFor(c_reactionTime); };

    static FTUEManager& Tutorial() { return *FTUEManager::Instance(); }

    static List<std::string> StepIds() {
        List<std::string> ids;
        for (const auto& step : Game().Content().Table<Model::FTUEList>()) ids.Add(step->Id);
        return ids;
    }

    void PlayToTheEnd() {
        for (double idle = 0; !Tutorial().IsFTUEComplete(); idle = MakeAMove() ? 0 : idle + c_reactionTime) {
            if (idle > 60 || ++_glances > 20'000) {
                Picture("Tutorial-Stuck");
                const auto step = Tutorial().CurrentFTUEStep();
                const auto top = Popups().FindTopmostPopup();
                FAIL() << "Stuck at " << (step ? std::string(step->Id) : "no step") << " under "
                       << (top ? top->Owner().Name() : "no popup");
            }
            Dawdle();
        }
        Headless.RunFor(1);
    }

    void ExpectTheGameToBeOpen() {
        EXPECT_EQ(Root().Player->Name, "Marlow");
        EXPECT_TRUE(Popups().FindTopmostPopup().Is<StreetHUD>());
        for (const char* button :
             {"CaseProgressButton", "RecruitButton", "RosterButton", "MapButton", "SettingsButton"})
            EXPECT_TRUE(Ui.CanTap(std::string("StreetHUD/") + button)) << button;
        EXPECT_TRUE(Givers().Any([](const auto& giver) { return bool(giver->SoloClue()); }));
    }

private:
    static constexpr double c_reactionTime = 0.25;

    static Vec2 Middle() { return Vec2(Screen::Size()) / 2.0f; }

    bool MakeAMove() {
        const Handle<PopupBase> top = Popups().FindTopmostPopup();
        const std::string screen = top ? top->Owner().Name() : "";
        if (const auto overlay = top.As<FTUEPopup>()) return overlay->IsInteractionAllowed() && Obey(overlay->Step());
        if (screen == "CombatHUD") return Attack();
        if (screen == "BeginningStoryTextPopup") return Do(screen, [&] { Ui.TapAt(Middle()); });
        if (screen == "CharacterSelectionPopup") return TapIfOffered("Confirm") || TapIfOffered("Candidate2");
        if (screen == "PlayerNameSelectionPopup" && Ui.CanTap(screen + "/Field")) Ui.Type(screen + "/Field", "Marlow");
        if (Scenes::IsLoaded("VerdictScene") && Ui.CanTap("Verdict/Drag")) return Do("Verdict", [&] { Spare(); });
        if (screen == "GachaSelectionPopup") return LeaveRecruiting();
        // A step must come and ask for these.
        if (screen == "LocationCharacterPopup" || screen == "MissionEndPopup") return false;
        return top && (TapIfOffered("Continue") || TapIfOffered("Claim") || TapIfOffered("Confirm") ||
                       TapIfOffered("Done") || (screen != "TeamSelectionPopup3D" && TapIfOffered("Close")));
    }

    bool Do(const std::string& prompt, const Action<>& move) {
        if (OnPrompt(prompt)) move();
        return true;
    }

    bool TapIfOffered(const std::string& name) {
        const SceneObject& screen = Popups().FindTopmostPopup()->Owner();
        const std::string button = screen.Name() + "/" + name;
        if (!screen.FindDescendant(name) || !Ui.CanTap(button)) return false;
        const auto step = Tutorial().CurrentFTUEStep();
        return Do(Format("{0}-{1}", step->Id, screen.Name()), [&] { Ui.Tap(button); });
    }

    bool Obey(Shared<Model::FTUE> step) {
        const std::string control = step->FTUEControl;
        if (step->TextDeliveryType == "Narrative" || control.ends_with("ExternalTrigger")) return false;
        if (control.ends_with("DismissButton") && !Ui.CanTap("FTUEPopup/ButtonConfirm")) return false;
        return Do(step->Id, [&] {
            const Optional<WorldEntity> entity = FindWorldEntity(step->Target);
            const std::string widget =
                (step->SceneName == "CombatHUD" ? "FTUEPopup/Skill" : "FTUEPopup/") + std::string(step->Target);
            if (control.ends_with("DismissButton")) return Ui.Tap("FTUEPopup/ButtonConfirm");
            if (control.ends_with("Hold")) return Ui.Hold(widget, 1);
            if (!control.ends_with("Force")) return Ui.TapAt(Middle());
            if (!entity) return Ui.Tap(widget);
            Ui.TapAt(MainCamera::Instance()->Camera->WorldToScreen(entity->Figure->Position() + Axis::Up));
        });
    }

    bool Attack() {
        const Handle<CombatVisualization> battle = CombatVisualization::Instance();
        const auto target = battle ? battle->CurrentSelectedTarget() : nullptr;
        if (!target || !Ui.CanTap(target->UI->Owner().FindDescendant("Body"))) return false;
        Ui.Tap(target->UI->Owner().FindDescendant("Body"));
        return true;
    }

    bool LeaveRecruiting() {
        if (Tutorial().CurrentFTUEStep()->SceneName == "GachaSelectionPopup") return false;
        if (!Ui.CanTap("GachaRevealPopup/Claim")) return TapIfOffered("Close");
        return Do("Recruit", [&] { Ui.Tap("GachaRevealPopup/Claim"); });
    }

    void Spare() {
        Ui.PressAt(Middle());
        Ui.MoveTo(Middle() * Vec2(0.3f, 1), 20);
        Headless.RunFor(1);
        Ui.Release();
    }

    int _glances = 0;
};

TEST_F(NewPlayerTest, IsLedFromTheTermsToTheFirstPatrol) {
    std::set<std::string> seen, framed;
    OnPrompt = [&](const std::string& prompt) {
        if (seen.insert(prompt).second) {
            Headless.RunFor(0.5);
            Picture(Format("tutorial/{0:D2}-{1}", int(seen.size()), prompt));
        }
        // The tutorial's own overlays and cards are met nowhere else.
        if (const auto top = Popups().FindTopmostPopup(); top && framed.insert(top->Owner().Name()).second)
            PictureAtEveryWindowShape("tutorial/" + top->Owner().Name(), top->Owner());
        return true;
    };
    StartNewPlayer();
    WaitUntil([this] {
        Ui.TapAt({1, 1});
        return FTUEOpeningEstablishingShot::Instance() &&
               FTUEOpeningEstablishingShot::Instance()->OpeningDirector->Time() > 4;
    });
    Picture("tutorial/00-EstablishingShot");
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    Picture("tutorial/End");

    ExpectTheGameToBeOpen();
    EXPECT_EQ(Root().Player->PlayerCharacterId, "0084_Character_TemlowF");
    EXPECT_EQ(Root().CharacterInventoryDynamic->Inventory.Count(), 2);
    const auto giver = Givers().Find([](const auto& slot) {
        return slot->SoloClue() && std::abs(PixelOf(*slot).x / float(Screen::Size().x) - 0.5f) < 0.4f;
    });
    Ui.TapAt(PixelOf(*giver, 1));
    WaitForPopup<LocationCharacterPopup>();
}

TEST_F(NewPlayerTest, MayQuitAtAnyStepAndStillFinish) {
    std::set<std::string> seen;
    OnPrompt = [&](const std::string& prompt) {
        if (!seen.insert(prompt).second) return true;
        Restart();
        WaitUntilLanded();
        return false;
    };
    StartNewPlayer();
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    WaitForTheFlight();

    ExpectTheGameToBeOpen();
    EXPECT_GT(int(seen.size()), StepIds().Count());
    Restart();
    EXPECT_EQ(Sent->Names.Count([](const std::string& name) { return name == "TutorialCompleted"; }), 1);
}

TEST_F(NewPlayerTest, MayPressEverythingOnANarrowScreenAndStillFinish) {
    Screen::SetSize({1024, 768});
    std::mt19937 random(1);
    const std::set<std::string> ledScreens{
        "StreetHUD",           "CombatHUD",           "LocationCharacterPopup", "TeamSelectionPopup3D",
        "MissionEndPopup",     "GachaSelectionPopup", "InputBlocker",           "FTUEPopup",
        "FTUESingleStepPopup", "FTUEMultiStepPopup"};
    Dawdle = [&] {
        for (int press = 0; press < 6; ++press) {
            Headless.RunFrame();
            const auto top = Popups().FindTopmostPopup();
            const auto buttons = Scenes::FindComponents<Button>();
            if (!top || !ledScreens.contains(top->Owner().Name()) || buttons.empty() || Tutorial().IsFTUEComplete())
                continue;
            Ui.TapAt(buttons[int(random() % buttons.size())]->GetComponent<Widget>()->ScreenRect().Center());
        }
    };
    StartNewPlayer();
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    ExpectTheGameToBeOpen();
}

class DeveloperTest : public NewPlayerTest {
    void Configure(Kestrix::Sdk::BuildConfiguration& build) override {
        NewPlayerTest::Configure(build);
        build.ShowDebugMenu = true;
    }
};

TEST_F(DeveloperTest, MaySkipTheOpening) {
    StartNewPlayer();
    WaitForPopup<FTUEDebugPopup>();
    Picture("FTUEDebugPopup");
    Ui.Tap("FTUEDebugPopup/SkipIntro");
    WaitForTheFlight();

    EXPECT_EQ(Tutorial().CurrentFTUEStep()->Id, StepIds()[1]);
    EXPECT_FALSE(Root().Player->PlayerCharacterId.empty());
}

TEST_F(DeveloperTest, MaySkipTheTutorialForGood) {
    StartNewPlayer();
    WaitForPopup<FTUEDebugPopup>();
    Ui.Tap("FTUEDebugPopup/Skip");
    WaitForTheFlight();
    EXPECT_TRUE(Tutorial().IsFTUEComplete());
    EXPECT_FALSE(Root().Player->PlayerCharacterId.empty());
    EXPECT_EQ(Root().CaseContainerDynamic->CurrentCaseId, 2);

    Restart();
    WaitForTheFlight();
    EXPECT_FALSE(Popups().GetFromCache<FTUEDebugPopup>());
    EXPECT_TRUE(Tutorial().IsFTUEComplete());
}

}  // namespace
}  // namespace Velmora
