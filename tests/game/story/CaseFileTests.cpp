/*
 * Drives the case files through the screen, from the street's button to the popup, and checks what
 * the player sees against the state of the case. A test first brings the story to a point with
 * helpers such as StartCase, WinMissions and GatherIntel, then opens the files and runs frames
 * while a beat, a call or an animation plays. The fixture's methods read the screen back: target
 * rows, tab frames, the opacity of a call's lines, and a trace of animator states. Pending news
 * sits in Case().Status, which falls back to None once the files have told it, so several tests
 * open the files a second time to see that nothing is told twice.
 */
#include <gmock/gmock.h>

#include "client/media/audio/AudioEventManager.h"
#include "core/ScopeExit.h"
#include "core/text/Strings.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/location/street/CharacterNode.h"
#include "game/location/street/LocationController.h"
#include "game/map/MapPopup.h"
#include "game/missions/street/LocationCharacterPopup.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/shell/camera/MainCamera.h"
#include "game/story/cases/CaseFileSelectionItem.h"
#include "game/story/cases/CaseProgressionPopup.h"
#include "game/story/cases/CaseTargetItem.h"
#include "game/story/radio/CassunCallingLine.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/popups/ConfirmationPopup.h"
#include "model/content/StoryTables.h"
#include "model/missions/cases/CaseCommands.h"
#include "support/game/StoryTest.h"

namespace Velmora {
namespace {

using namespace Engine;
using CaseStatus = Model::CaseProgressionModel::CaseStatus;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

class CaseFileTest : public Testing::StoryTest {
protected:
    // Returns once the popup is there, so the first frames of its opening may have gone by;
    // OpenAndTrace is for tests that must see those too.
    Handle<CaseProgressionPopup> OpenFiles() {
        Ui.WaitFor("CaseProgressButton");
        Ui.Tap("CaseProgressButton");
        return WaitForPopup<CaseProgressionPopup>();
    }

    // Callers open the files again right afterwards, so the half second gives the closing popup
    // time to leave first.
    void CloseFiles() {
        Ui.WaitFor("CaseProgressionPopup/Close");
        Ui.Tap("CaseProgressionPopup/Close");
        Headless.RunFor(0.5);
    }

    // The rows in their order on the screen. A row gets " (done)" as soon as its conclusion is
    // anything but Unknown, so one string tells both whether the name is revealed and whether the
    // target is dealt with.
    List<std::string> Targets() {
        return Ui.Find("TargetsRoot")->GetComponentsInChildren<CaseTargetItem>().Select([this](const auto& item) {
            const std::string name = Ui.TextOf(item->Owner().FindDescendant("TargetName"));
            return item->Status() == Model::SuspectConclusion::Unknown ? name : name + " (done)";
        });
    }

    int CallLines() { return Ui.Find("RadioCall")->GetComponentsInChildren<CassunCallingLine>().Count(); }

    /// How much of it shows through whatever fades it.
    static float OpacityOf(const SceneObject& object) {
        // Multiplies the alpha of each group from the object itself up to the root: a half-faded
        // panel inside a half-faded popup gives 0.5 * 0.5 = 0.25. A graphic's own alpha is not
        // counted.
        float alpha = 1;
        for (const auto* above = &object; above; above = above->Parent()) {
            if (const auto group = above->GetComponent<Engine::WidgetGroup>()) alpha *= group->Alpha();
        }
        return alpha;
    }

    // Needs a call with at least one line on the screen, as it takes the last of them without
    // asking.
    float NewestLineOpacity() {
        return OpacityOf(Ui.Find("RadioCall")->GetComponentsInChildren<CassunCallingLine>().back()->Owner());
    }

    /// The name on the team screen's card of the opposition.
    std::string Opposition() {
        return Ui.TextOf(*Ui.Find("TeamSelectionPopup3D/Boss")->Owner().FindDescendant("Name"));
    }

    // Taps a call through to its end. The pause after each tap lets the next line come, or the
    // call go, before CanTap is asked again. A failed ASSERT leaves only this method, so after 40
    // taps the test is marked as failed but its caller runs on.
    void HearCall() {
        Ui.WaitFor("RadioCall/Continue");
        for (int taps = 0; Ui.CanTap("RadioCall/Continue"); ++taps) {
            ASSERT_LT(taps, 40) << "a call that never ends";
            Ui.Tap("RadioCall/Continue");
            Headless.RunFor(0.4);
        }
    }

    // A line being typed has all its text from the start and only shows fewer characters than it
    // has, so the text can be compared while this is still true.
    bool IsTyping() {
        const auto line = Ui.Get<Label>("NewLineLabel");
        return line->VisibleCharacters() < line->CharacterCount();
    }

    // Names of states in the order they were seen, with repeats in a row folded into one.
    struct Trace {
        List<std::string> Beats;
        List<std::string> FirstTarget;
    };

    /// Opens the case files and follows, for that long, the states of their machine and of their first target's.
    Trace OpenAndTrace(double seconds) {
        // Notes a state only when it differs from the last one noted: a long stay in "Idle" makes
        // one entry, and coming back to "Idle" after "New Target" makes another.
        const auto note = [](List<std::string>& seen, const Handle<Animator>& machine) {
            if (const std::string state = machine->CurrentState().Name; seen.empty() || seen.back() != state) {
                seen.Add(state);
            }
        };
        // Does not go through OpenFiles, whose wait for the popup would run frames that the trace
        // has to see.
        Ui.WaitFor("CaseProgressButton");
        Ui.Tap("CaseProgressButton");
        Trace trace;
        for (double time = 0; time < seconds; time += c_frame) {
            // The popup and its rows may take some frames to appear. Until both are there nothing
            // is noted, though the time already counts, so the given seconds run from the tap.
            const auto files = Popups().GetFromCache<CaseProgressionPopup>();
            if (const auto target = files ? files->GetComponentInChildren<CaseTargetItem>() : nullptr) {
                note(trace.Beats, files->GetComponent<Animator>());
                note(trace.FirstTarget, target->GetComponent<Animator>());
            }
            Headless.RunFor(c_frame);
        }
        return trace;
    }

    // The step at which OpenAndTrace samples: five seconds make about 300 looks. A state that came
    // and went between two looks would be missed.
    static constexpr double c_frame = 1.0 / 60;

    /// The frame and the selection mark that a case's tab shows.
    std::string FrameOf(int32_t caseId) {
        // The parts are asked in a fixed order, so the result can be compared with a plain string,
        // such as "ActiveFrame ActiveSelected". A locked case shows none of them and gives an
        // empty string.
        const auto tab = Ui.Find(Format("Case{0}", caseId));
        List<std::string> shown;
        for (const char* part : {"InactiveFrame", "ActiveFrame", "InactiveSelected", "ActiveSelected"}) {
            if (tab->Owner().FindDescendant(part)->IsActiveInHierarchy()) shown.Add(part);
        }
        return Strings::Join(shown, " ");
    }

    /// How many instances of the sound are playing now.
    static int Playing(const std::string& sound) {
        // Counts instances where IsEventPlaying would only say yes or no, so a sound started twice
        // by one press is caught.
        return Kestrix::Sdk::Audio::AudioEventManager::Instance()->PlayingEvents().Count(
            [&](const auto& event) { return event->DefinitionID == sound; });
    }

    static bool RadioHisses() {
        return Kestrix::Sdk::Audio::AudioEventManager::Instance()->IsEventPlaying(
            "SFX_GeneralFX_CaseFileFlow_RadioNoiseLoop");
    }
};

TEST_F(CaseFileTest, ANewCaseIsTypedOutOnceAndSendsThePlayerForIntel) {
    StartCase(1);
    // Four of the ten that the case needs, hence "Intel: 4/10" and a bar filled to 0.4 below.
    Change([](auto& context) { Case().AddIntel(context.ContentManager, 4); });
    const auto files = OpenFiles();
    EXPECT_TRUE(IsTyping());
    // The text is marked as seen while it is still being typed. Files closed halfway through
    // therefore show it whole the next time, which the second opening below checks.
    EXPECT_EQ(Preferences::GetString("Last_Seen_Text_Id_For_Case_1"), "1");
    EXPECT_EQ(Ui.TextOf("CaseProgressionPopup/Lines/NewLineLabel"), Texts().GetCaseFileDescription(1) + "\n\n");
    EXPECT_THAT(Ui.TextOf("CaseProgressionPopup/Header/Title"), IsEmpty()) << "the case's own title heads the files";
    EXPECT_EQ(Ui.TextOf("CaseProgressionPopup/Intel/Value"), "Intel: 4/10");
    EXPECT_FLOAT_EQ(Ui.Get<Image>("CaseProgressionPopup/Intel/Fill")->FillAmount(), 0.4f);
    EXPECT_THAT(Targets(), ElementsAre("?", "?", "?"));

    // Without a case the popup hides the root that holds the case's details. Opening it again has
    // to bring back the current case, with nothing left over from this empty state.
    files->SetCase(nullptr);
    Picture("CaseProgressionPopup-NoCase");
    EXPECT_FALSE(Ui.IsShown("CaseActiveRoot"));
    CloseFiles();
    OpenFiles();
    EXPECT_FALSE(Ui.IsShown("CaseInActiveRoot"));
    EXPECT_FALSE(IsTyping());
    Picture("CaseProgressionPopup-New");

    EXPECT_EQ(FrameOf(1), "ActiveFrame ActiveSelected");
    EXPECT_EQ(FrameOf(2), "");
    Ui.Tap("CaseProgressionPopup/Case2");
    EXPECT_EQ(Ui.TextOf("CaseTitle"), "The Pawned Hour") << "a locked tab does nothing";
    EXPECT_FALSE(Kestrix::Sdk::Audio::AudioEventManager::Instance()->IsEventPlaying("Common/UI/UI_SelectObject"))
        << "nor sounds as if it did";
    // With intel still short, the way on leads to somebody in the street who can be asked, and the
    // files close behind it.
    Ui.Tap("CaseProgressionPopup/Action");
    EXPECT_FALSE(IsOpen<CaseProgressionPopup>());
    WaitForPopup<LocationCharacterPopup>();
}

TEST_F(CaseFileTest, AReportTooLongForItsPageFadesUnderTheRuleInsteadOfCuttingALineAcross) {
    StartCase(1);
    WinMissions(1);
    GatherIntel();
    OpenFiles();
    HearCall();
    Headless.RunFor(2);
    const Rect view = Ui.Find("CaseProgressionPopup/Pages")->ScreenRect();
    const Rect fade = Ui.Find("CaseProgressionPopup/Pages/TopFade")->ScreenRect();
    ASSERT_TRUE(Ui.IsShown("CaseProgressionPopup/Pages/TopFade"));
    // Max().y is the upper edge, as y grows upwards here. The fade has to begin exactly at the
    // page's edge, or a strip of cut text would show above it.
    EXPECT_FLOAT_EQ(fade.Max().y, view.Max().y);

    // Shown from its newest line, the report runs up past the page's top: each line of text that the edge cuts
    // shows only within the fade.
    int cut = 0;
    for (const auto& label : Ui.Find("CaseProgressionPopup/Lines")->GetComponentsInChildren<Label>()) {
        if (!label->Owner().IsActiveInHierarchy()) continue;
        const Rect paragraph = Ui.Find(*label)->ScreenRect();
        // The height of one line of text. With five lines in a height of 100 it is 20, so the
        // second line lies between 20 and 40 below the paragraph's top.
        const float pitch = label->TextHeight() / static_cast<float>(label->LineCount());
        for (int line = 0; line < label->LineCount(); ++line) {
            const float top = paragraph.Max().y - static_cast<float>(line) * pitch;
            // A line wholly inside the page needs no fade. One wholly above the page is counted as
            // cut too, but passes the check easily, as its lower edge is above the page's top.
            if (top <= view.Max().y) continue;
            ++cut;
            // The line's lower edge must not reach below the fade's. Half a pixel is left for
            // rounding.
            EXPECT_GE(top - pitch, fade.Y - 0.5f) << "line " << line + 1 << " of \"" << label->Text() << "\"";
        }
    }
    // Were the report short enough to fit, the loop would check nothing and the test would pass
    // without meaning anything.
    EXPECT_GT(cut, 0) << "the report fits its page, and nothing is cut";

    const auto pages = Ui.Get<ScrollView>("CaseProgressionPopup/Pages");
    // Position 1 is the top of the report and 0 its end, where the newest line is. The view goes
    // back to the end before the picture is taken.
    pages->SetVerticalPosition(1);
    const Rect first = Ui.Find(Ui.Find("CaseProgressionPopup/Lines")->Owner().Child(0))->ScreenRect();
    EXPECT_LE(first.Max().y, fade.Y + 0.5f) << "read from its top, its first line stands clear of the fade";
    pages->SetVerticalPosition(0);
    Picture("CaseProgressionPopup-LongReport");
}

TEST_F(CaseFileTest, AStreetWithoutIntelSendsThePlayerToTheMapAndBack) {
    StartCase(1);
    OpenFiles();
    // With no slot occupied, nobody in this street can give intel, so the same button has to lead
    // to the map.
    for (const auto& slot : LocationController::Instance()->GetComponentsInChildren<CharacterNode>()) {
        slot->Occupied = false;
    }
    Ui.Tap("CaseProgressionPopup/Action");
    const auto map = WaitForPopup<MapPopup>();
    Headless.RunFor(2);
    Picture("CaseProgressionPopup-Map");

    map->OnCloseButtonClicked();
    EXPECT_TRUE(LocationController::Instance());
    EXPECT_TRUE(IsOpen<StreetHUD>());
}

TEST_F(CaseFileTest, FullIntelBringsACallThatRevealsTheTarget) {
    StartCase(1);
    WinMissions(1);
    GatherIntel();
    OpenFiles();
    EXPECT_EQ(Playing("Common/UI/UI_OpenSpecialMenuStereo"), 1) << "the radio's switch is the press's one sound";
    // The first target was won before. The second keeps its "?" although the intel is complete,
    // since its name is what the call is going to tell.
    EXPECT_THAT(Targets(), ElementsAre("Wharf Tough (done)", "?", "?"));
    EXPECT_EQ(Ui.TextOf("CaseProgressionPopup/DetailedTarget/TargetName"), "Smuggler")
        << "only the row waits for the call to reveal its target";
    EXPECT_TRUE(RadioHisses());
    EXPECT_FALSE(Ui.IsShown("TapToContinueContainer"));

    // A line comes whole, to be typed out; it does not fade in.
    for (int lines = 1; lines < 3; ++lines) {
        // The call opens with its first line and each of the two taps adds one. Opacity is read
        // right after the tap, before the test runs more frames that would let a fade-in finish
        // unseen.
        EXPECT_EQ(CallLines(), lines);
        Ui.Tap("RadioCall/Continue");
        EXPECT_EQ(NewestLineOpacity(), 1.0f) << "line " << lines + 1;
    }
    // Each line of a call is followed by a blank one.
    EXPECT_THAT(Ui.TextOf("RadioCall/CassunText"), EndsWith("\n\n"));
    // Long enough for the third line to be typed out. The hint to tap, hidden at the start of the
    // call, is there once it has been.
    Headless.RunFor(3);
    Picture("CaseProgressionPopup-RadioCall");
    EXPECT_TRUE(Ui.IsShown("TemlowSide"));
    EXPECT_TRUE(Ui.IsShown("TapToContinueContainer"));
    // The call shows its lines and the hint, which stays as it comes, and nothing of its own over them.
    for (const auto& label : Ui.Find("RadioCall")->GetComponentsInChildren<Label>()) {
        if (label->Owner().IsActiveInHierarchy() && !label->GetComponentInParent<CassunCallingLine>()) {
            EXPECT_EQ(label->Owner().Name(), "TapToContinueContainer") << label->Text();
        }
    }
    // A hint that pulsed or faded in would fall below full opacity in at least one of these
    // frames.
    for (int frame = 0; frame < 40; ++frame) {
        EXPECT_EQ(OpacityOf(Ui.Find("TapToContinueContainer")->Owner()), 1.0f) << "frame " << frame;
        Headless.RunFrame();
    }
    // The news still counts as untold while the last line is up. Only the tap that ends the call
    // sets the status to None and reveals the second target's name.
    EXPECT_EQ(Case().Status, CaseStatus::JustGotFullIntel);

    Ui.Tap("RadioCall/Continue");
    Headless.RunFor(1.5);
    Picture("CaseProgressionPopup");
    EXPECT_EQ(Case().Status, CaseStatus::None);
    EXPECT_THAT(Targets(), ElementsAre("Wharf Tough (done)", "Smuggler", "?"));
    EXPECT_FALSE(RadioHisses());

    // With full intel and a known target the button skips the street and goes straight to choosing
    // a team.
    Ui.Tap("CaseProgressionPopup/Action");
    WaitForPopup<TeamSelectionPopup3D>();
    EXPECT_FALSE(IsOpen<CaseProgressionPopup>());
    Headless.RunFor(0.5);
    Picture("TeamSelectionPopup3D-Target");
    EXPECT_EQ(Opposition(), "Smuggler") << "the opposition is whom the files send the player after";
}

TEST_F(CaseFileTest, EveryMissionOpposesThePlayerWithTheTargetThatTheFilesName) {
    StartPastTutorial();
    const struct {
        int32_t Case, Route;
    } routes[] = {{1, 1}, {2, 1}, {2, 2}, {3, 1}, {4, 1}};
    for (const auto& [caseId, route] : routes) {
        Game().ProgressCaseFileMission(caseId);
        Headless.RunFor(0.5);
        ASSERT_EQ(Case().CaseId, caseId);
        // Only {2, 2} comes here when a case begins on its first route: one mission is won there,
        // then the route is changed, and the loop below checks what remains of the new one.
        if (Case().Route != route) {
            WinMissions(1);
            Change([route](auto& context) { Case().SelectRoute(route, context.ContentManager); });
        }
        // The bound of six keeps a case that never closes from running the test forever.
        for (int mission = 0; mission < 6 && !Case().CaseClosed; ++mission) {
            // Read before the mission is won, since winning takes the target off the list. The
            // first one remaining is whom the next battle is against.
            const std::string target = Case().GetRemainingTargetIds(Game().Content()).front();
            OpenOnTop<TeamSelectionPopup3D>();
            WaitForPopup<TeamSelectionPopup3D>();
            Headless.RunFor(0.5);
            EXPECT_EQ(Opposition(), Texts().GetCharacterName(target))
                << "case " << caseId << ", route " << route << ", mission " << Case().CurrentMissionId;
            Popups().Close<TeamSelectionPopup3D>();
            Headless.RunFor(0.5);
            WinMissions(1);
        }
    }
}

TEST_F(CaseFileTest, ACallWithoutLinesNeverComesUp) {
    StartCase(1);
    GatherIntel();
    // An id of -1 names no narrative. It has to be set before the files open, as they would begin
    // the call in opening. The news is then taken as told at once, with no radio and no hiss.
    Case().GetFirstWave(Game().Content())->NarrativeBriefID = -1;
    OpenFiles();
    EXPECT_EQ(Case().Status, CaseStatus::None);
    EXPECT_TRUE(Ui.CanTap("CaseProgressionPopup/Action"));
    Headless.RunFor(1);
    EXPECT_FALSE(Ui.IsShown("RadioCall"));
    EXPECT_FALSE(RadioHisses());
}

TEST_F(CaseFileTest, AWonMissionIsStampedAndThenTheRouteChanges) {
    StartCase(2);
    WinMissions(1);
    Change([](auto& context) { Case().SelectRoute(2, context.ContentManager); });
    const auto ids = [this] {
        return Ui.Find("TargetsRoot")->GetComponentsInChildren<CaseTargetItem>().Select([](const auto& item) {
            return item->TargetId();
        });
    };
    // Two lists of rows to expect: the won target followed by what remained of the old route, and
    // the same won target followed by what the new route still holds.
    List<std::string> before{Case().CompletedMissions[0].TargetId}, after = before;
    before.AddRange(*Case().PreviousRouteRemainingTargets);
    after.AddRange(Case().GetRemainingTargetIds(Game().Content()));
    // If both routes had the same targets, the wait below would end at once and prove nothing
    // about the change.
    ASSERT_NE(before, after);

    const auto files = OpenFiles();
    EXPECT_EQ(ids(), before);
    // The files cannot be closed while they have a beat to tell, or the player could leave before
    // the new route is shown.
    EXPECT_FALSE(Ui.CanTap("CaseProgressionPopup/Close"));
    WaitUntil([&] { return ids() == after; });
    Picture("CaseProgressionPopup-Route");
    EXPECT_TRUE(Ui.IsShown("CaseProgressionPopup/Action")) << "offered once the stamp is down, before the new route";
    EXPECT_TRUE(files->GetComponent<Animator>()->CurrentState().IsName("Change Route"))
        << "the new route's targets are laid out under the banner";

    // The button is waited for again, as the banner of the new route is still up here. Only after
    // it are the status and the mark of the new route cleared.
    Ui.WaitFor("CaseProgressionPopup/Action");
    EXPECT_EQ(Case().Status, CaseStatus::None);
    EXPECT_FALSE(Case().NewRouteSelected());
    // Its tab marks the target won on the first route and the two of the new one, and one of the three is done.
    const auto marks = [&](std::string_view kind) {
        for (const auto& tab : files->GetComponentsInChildren<CaseFileSelectionItem>()) {
            // The tab is recognised by the number written on it, two digits wide, so case 2 is
            // looked for as "02".
            if (Ui.TextOf(tab->Owner().FindDescendant("CaseFileNameText")) != Format("{0:D2}", Case().CaseId)) continue;
            int shown = 0;
            // IsActiveSelf asks only for the object's own switch, so marks are counted even where
            // a parent of theirs is hidden.
            for (int i = 1; i <= 5; ++i)
                shown += tab->Owner().FindDescendant(Format("{0}{1}", kind, i))->IsActiveSelf();
            return shown;
        }
        // Sets a tab that was not found apart from one that shows no marks.
        return -1;
    };
    EXPECT_EQ(marks("Mark"), 3);
    EXPECT_EQ(marks("Done"), 1);

    CloseFiles();
    const Trace again = OpenAndTrace(2);
    EXPECT_THAT(again.Beats, ElementsAre("Idle"));
    EXPECT_THAT(again.FirstTarget, ElementsAre("Closed")) << "a target dealt with before is not stamped again";
}

TEST_F(CaseFileTest, AWonMissionStampsItsTargetAndPointsToTheNext) {
    StartCase(1);
    WinMissions(1);
    const Trace trace = OpenAndTrace(5);
    // The won target is shown at once, stamped as the beat begins.
    EXPECT_THAT(trace.Beats, ElementsAre("Mission Completed", "Idle", "New Target", "Idle"));
    // The row begins as "Current" although its mission is already won in the model, which lets the
    // stamp be seen coming down before the photograph settles as "Closed".
    EXPECT_THAT(trace.FirstTarget, ElementsAre("Current", "Completed", "Closed"));
    EXPECT_THAT(Targets(), ElementsAre("Wharf Tough (done)", "?", "?"));
    EXPECT_TRUE(Ui.IsShown("DetailedTarget/TargetUnknown")) << "the card shows the next target, still unknown";
    EXPECT_TRUE(Ui.CanTap("CaseProgressionPopup/Action"));
}

// The target that a call reveals gleams as it comes, without hiding the photographs under it; the others do not.
TEST_F(CaseFileTest, ARevealedTargetsFlashIsFaintAndBrief) {
    StartCase(1);
    WinMissions(1);
    GatherIntel();
    OpenFiles();
    // Finds the row anew on each call, so the test does not hold on to an old one if the list is
    // rebuilt when the call ends.
    const auto flashOf = [this](int item) {
        const auto target = Ui.Find("TargetsRoot")->GetComponentsInChildren<CaseTargetItem>()[item];
        return target->Owner().FindDescendant("ActiveTargetPhotoEffect")->GetComponent<Image>();
    };
    const auto shining = [](const Handle<Image>& flash) {
        return flash->Owner().IsActiveInHierarchy() && flash->Alpha() > 0.02f;
    };
    Headless.RunFor(1);
    EXPECT_FALSE(shining(flashOf(1))) << "not before the call has revealed it";
    // No frames are run between these taps, unlike in HearCall, whose 0.4 seconds after the last
    // tap could swallow most of a flash that may last 0.45 at the longest.
    Ui.WaitFor("RadioCall/Continue");
    while (Ui.CanTap("RadioCall/Continue")) Ui.Tap("RadioCall/Continue");

    float brightest = 0;
    double lit = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // The rows before and after the revealed one must stay dark throughout, so a flash played
        // on the whole list fails here.
        EXPECT_FALSE(shining(flashOf(0)) || shining(flashOf(2)));
        if (shining(flashOf(1))) {
            brightest = std::max(brightest, flashOf(1)->Alpha());
            lit += Headless.FrameTime;
            if (lit < 0.1) Picture("CaseProgressionPopup-Flash");
        }
        Headless.RunFrame();
    }
    // The lower bound proves that there was a flash at all; without it, a target that never
    // gleamed would pass the two limits below.
    EXPECT_GT(brightest, 0.2f);
    EXPECT_LE(brightest, 0.5f);
    EXPECT_LE(lit, 0.45);
}

// A beat tells its news only at its end: a replay begun during a case's end would leave that end untold.
TEST_F(CaseFileTest, TheEndOfACaseTakesNoTabOrReplayUntilItIsTold) {
    StartCase(1);
    WinMissions(3);
    OpenFiles();
    HearCall();
    // Hearing out the end of the first case has moved the story on to the second, whose own end is
    // tested next.
    ASSERT_EQ(Cases().CurrentCaseId, 2);
    Headless.RunFor(1);
    for (int won = 0; !Case().CaseClosed && won < 8; ++won) WinMissions(1);
    ASSERT_TRUE(Case().CaseClosed);

    OpenFiles();
    Headless.RunFor(0.3);
    // The first case is closed and could otherwise be looked at and replayed; here 0.3 seconds
    // into the second one's end, both ways are shut.
    EXPECT_FALSE(Ui.CanTap("CaseProgressionPopup/Case1"));
    EXPECT_FALSE(Ui.CanTap("CaseProgressionPopup/Replay"));
}

TEST_F(CaseFileTest, ABeatWhoseStateNeverComesFreesTheFilesAfterAFewSeconds) {
    StartCase(1);
    WinMissions(1);
    // A machine without its states, as one authored wrongly would be.
    Popups().Get<CaseProgressionPopup>(
        [](CaseProgressionPopup& files) { files.GetComponent<Animator>()->SetController(nullptr); });
    OpenFiles();
    // Still held after three seconds and free after seven, so the limit for a state that does not
    // come lies somewhere between.
    Headless.RunFor(3);
    EXPECT_FALSE(Ui.CanTap("CaseProgressionPopup/Close")) << "the beat is given its time";
    Headless.RunFor(4);
    EXPECT_TRUE(Ui.CanTap("CaseProgressionPopup/Close"));
    EXPECT_TRUE(Ui.CanTap("CaseProgressionPopup/Action"));
    EXPECT_THAT(Targets(), ElementsAre("Wharf Tough (done)", "?", "?"));
    EXPECT_TRUE(Logged.Mentions("did not enter the state \"Mission Completed\""));
}

// The story's served rows may leave a target's outcome unknown. Won, its photograph has no stamp to show, and so never
// enters "Completed": the beat goes on without it, shows the way on and tells the win once.
TEST_F(CaseFileTest, AWonTargetWithoutAnOutcomeHoldsTheFilesOnlyAFewSeconds) {
    StartCase(1);
    const auto row = Game().Content().Table<Model::StoryMissionsList>().Find(
        [](const auto& mission) { return mission->CaseFile == 1 && mission->Route == 1; });
    ASSERT_TRUE(row);
    const OptionalText conclusions = row->SuspectConclusion;
    // The row belongs to the game's content and is changed in place. It is put back on leaving the
    // test, also when a failed ASSERT returns early.
    const ScopeExit restore([&] { row->SuspectConclusion = conclusions; });
    // The column is a list with one outcome for each of the three targets, so the value is written
    // three times.
    row->SuspectConclusion = Format("{0},{0},{0}", int(Model::SuspectConclusion::Unknown));
    WinMissions(1);
    OpenFiles();
    Headless.RunFor(3);
    EXPECT_FALSE(Ui.CanTap("CaseProgressionPopup/Action")) << "the beat is given its time";
    Headless.RunFor(4);
    EXPECT_TRUE(Ui.CanTap("CaseProgressionPopup/Action"));
    EXPECT_EQ(Case().Status, CaseStatus::None);
    EXPECT_TRUE(Logged.Mentions("did not enter the state \"Completed\""));
}

TEST_F(CaseFileTest, AClosedCaseLeadsToTheNextAndCanBeReplayed) {
    StartCase(1);
    WinMissions(3);
    // The end of a case and the unlock of the next file make no sound of their own; the row stirs as the banner fades.
    Ui.WaitFor("CaseProgressButton");
    Ui.Tap("CaseProgressButton");
    List<std::string> beats;
    bool isHeard = false;
    // The condition does the recording too: on each pass it notes a new state and whether either
    // sound is playing, and it ends the wait once the second tab plays its unlocking.
    WaitUntil([&] {
        const auto files = Popups().GetFromCache<CaseProgressionPopup>();
        if (!files) return false;
        if (const std::string state = files->GetComponent<Animator>()->CurrentState().Name;
            beats.empty() || beats.back() != state) {
            beats.Add(state);
        }
        for (const char* sound :
             {"SFX_GeneralFX_CaseFileFlow_TargetCleared", "SFX_GeneralFX_CaseFileFlow_NewTargetReveal"})
            isHeard |= Kestrix::Sdk::Audio::AudioEventManager::Instance()->IsEventPlaying(sound);
        return Ui.IsShown("Case2") &&
               Ui.Find("Case2")->GetComponent<Animator>()->CurrentState().IsName("Unlock Animation");
    });
    EXPECT_FALSE(isHeard);
    // Looks only for these two states, in whatever order and among others, as the beats around
    // them are not the point here.
    EXPECT_THAT(beats, testing::IsSupersetOf({"End Case Start", "New Case"}));
    Headless.RunFor(0.3);
    Picture("CaseProgressionPopup-Unlock");
    EXPECT_EQ(FrameOf(2), "ActiveFrame ActiveSelected") << "the next file looks open and chosen as it unlocks";
    // The call that follows the unlock belongs to the second case. When it ends, the files close
    // by themselves and that case is the current one.
    HearCall();
    EXPECT_FALSE(IsOpen<CaseProgressionPopup>());
    EXPECT_EQ(Cases().CurrentCaseId, 2);

    OpenFiles();
    Headless.RunFor(1);
    EXPECT_EQ(FrameOf(1), "InactiveFrame");
    EXPECT_EQ(FrameOf(2), "ActiveFrame ActiveSelected");
    Ui.Tap("CaseProgressionPopup/Case1");
    Headless.RunFor(4);
    Picture("CaseProgressionPopup-Closed");
    // The frame tells whether a case is the active one, the selection mark which tab is being
    // read. Looking into the closed case moves only the mark, and case 2 stays active.
    EXPECT_EQ(FrameOf(1), "InactiveFrame InactiveSelected");
    EXPECT_EQ(FrameOf(2), "ActiveFrame");
    EXPECT_EQ(FrameOf(3), "");
    EXPECT_EQ(Ui.TextOf("Case1/DifficultyText"), "Reopened");
    EXPECT_THAT(Targets(), ElementsAre("Wharf Tough (done)", "Smuggler (done)", "Silas Crake (done)"))
        << "the last target is stamped as the report tells";
    EXPECT_FALSE(Ui.IsShown("CaseProgressionPopup/Intel"));

    const auto answer = [this](const std::string& button, const std::string& choice) {
        Ui.Tap("CaseProgressionPopup/" + button);
        WaitForPopup<ConfirmationPopup>();
        Ui.Tap("ConfirmationPopup/" + choice);
        Headless.RunFor(0.5);
    };
    // What the service is sent, up to the files' next showing, which brings the cases up to date.
    List<std::string> sent;
    Game().Pipeline->OnCommandExecuted.Add([&](const Shared<Lumo::Sdk::ModelCommand>& command) {
        if (command.Is<Model::CheckAvailableCasesCommand>()) sent.Add("Check");
        if (command.Is<Model::SelectCaseCommand>()) sent.Add("Select");
    });
    answer("Replay", "No");
    // Declining must leave no trace: the current case stays and neither command is sent.
    EXPECT_EQ(Cases().CurrentCaseId, 2);
    EXPECT_THAT(sent, IsEmpty());
    answer("Replay", "Yes");
    EXPECT_EQ(Cases().CurrentCaseId, 1);
    EXPECT_EQ(Case().Difficulty, 1);
    // The replay brings the cases up to date before it selects one. The last "Check" comes from
    // the files showing themselves again.
    EXPECT_THAT(sent, ElementsAre("Check", "Select", "Check"));

    Ui.Tap("CaseProgressionPopup/Case2");
    // Cleared after the tap on the tab, so only what the switch itself sends is compared. Unlike
    // the replay, it selects without a check before it.
    sent.clear();
    answer("Switch", "Yes");
    EXPECT_EQ(Cases().CurrentCaseId, 2);
    EXPECT_THAT(sent, ElementsAre("Select", "Check"));
    EXPECT_TRUE(Ui.CanTap("CaseProgressionPopup/Action"));
    Headless.RunFor(1);
    Picture("CaseProgressionPopup-SecondCase");
}

TEST_F(CaseFileTest, TheFilesStandStillAsTheyComeAndGo) {
    StartCase(1);
    Ui.WaitFor("CaseProgressButton");
    // No wait for the popup here, since the next check has to catch the first frame that shows it.
    Ui.Tap("CaseProgressButton");
    ExpectWholeOnceShown("CaseProgressionPopup");
    ExpectGoneOnceClosed("CaseProgressionPopup");
}

TEST_F(CaseFileTest, OpenedWithoutACameraRigTheyStillShowTheCase) {
    StartCase(1);
    Popups().CloseAll();
    Scenes::Load("DummyLoadingScene");
    MainCamera::Instance()->Owner().Destroy();
    // The frame lets the destruction take effect before the ASSERT makes sure that there is no
    // camera left.
    Headless.RunFrame();
    ASSERT_FALSE(MainCamera::Instance());
    Open<CaseProgressionPopup>();
    EXPECT_EQ(Ui.TextOf("CaseProgressionPopup/CaseTitle"), Texts().GetCaseFileTitle(1));
}

TEST_F(CaseFileTest, TheLastCaseEndsWithAnOfferToReplayIt) {
    StartCase(1);
    // Brings the story to case 4 without fighting through the cases between; the loop below then
    // wins the last one to its end.
    for (const int32_t caseId : {2, 3, 4}) Game().ProgressCaseFileMission(caseId);
    while (!Case().CaseClosed) WinMissions(1);
    OpenFiles();
    Ui.WaitFor("CaseProgressionPopup/Replay");
    EXPECT_EQ(Case().Status, CaseStatus::None);

    Ui.Tap("CaseProgressionPopup/Replay");
    EXPECT_EQ(Case().Difficulty, 1) << "no open case is left, so nobody is asked";
}

// The last case, closed while an earlier one was never begun: its file unlocks, but no case follows the last.
TEST_F(CaseFileTest, TheEndOfTheLastCaseWithAnEarlierOneUnbegunLeavesTheFilesFree) {
    StartCase(4);
    while (!Case().CaseClosed) WinMissions(1);
    OpenFiles();
    // Run by hand so that an earlier case is surely on offer. Without one the situation under test
    // would not arise.
    Game().Execute<Model::CheckAvailableCasesCommand>(Root().CaseContainerDynamic);
    ASSERT_FALSE(Cases().AvailableCaseIds.empty());
    HearCall();
    Ui.WaitFor("CaseProgressionPopup/Close");
    EXPECT_FALSE(Ui.IsShown("RadioCall"));
    EXPECT_EQ(Case().Status, CaseStatus::None);
    // An available case must not be taken for the next one: case 4 stays current and no call comes
    // up for another.
    EXPECT_EQ(Cases().CurrentCaseId, 4);

    CloseFiles();
    const Trace again = OpenAndTrace(2);
    EXPECT_THAT(again.Beats, ElementsAre("Idle")) << "the end of the case is told once";
}

}  // namespace
}  // namespace Velmora
