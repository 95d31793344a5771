/*
 * Checks the order in which components get their callbacks as objects are created, switched,
 * moved, copied and destroyed. Probes note each callback under their object's name, and a test
 * compares the notes of a load or of one frame with a whole expected line. Handlers set with On
 * run inside a callback, which lets a test change the scene at its most delicate moments. Creation
 * follows at once for active objects, the start comes with the next frame, and an ordinary Destroy
 * takes effect late in the frame.
 */
#include <thread>

#include "engine/platform/Application.h"
#include "engine/platform/MainThread.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/LogRelay.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "support/engine/Probe.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Testing::Probe;

class LifecycleTest : public Testing::ProbeTest {
protected:
    /// A with the child B, both started.
    Handle<SceneObject> RunningPair() {
        const auto root =
            Headless.LoadMarkup(R"(<Object name="A" with="Probe"><Object name="B" with="Probe"/></Object>)");
        // Gets both objects started, and leaves the notes of loading and starting out of what the
        // tests see.
        Frame();
        return root;
    }
};

TEST_F(LifecycleTest, CallbacksComeInOrder) {
    const auto root = Headless.LoadMarkup(R"(
        <Object name="A" with="Probe">
            <Object name="Off" with="Probe" enabled="false"/>
            <Object name="Hidden" with="Probe" active="false"/>
        </Object>
        <Object name="B" with="Probe"/>)");
    // A disabled component is created but not enabled. One on an inactive object is not even
    // created.
    EXPECT_EQ(Notes(), "A.create A.enable Off.create B.create B.enable");
    EXPECT_EQ(Frame(), "A.start B.start A.update B.update A.late B.late");

    root->FindChild("Off")->GetComponent<Probe>()->SetEnabled(true);
    // Switching A off and on puts its components at the end of the order, so B is updated before
    // them in the next frame. That frame also shows that a time scale of 0 does not stop the
    // updates.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(Notes(), "Off.enable A.disable Off.disable A.enable Off.enable");
    Time::SetScale(0);
    EXPECT_EQ(Frame(), "Off.start B.update A.update Off.update B.late A.late Off.late");

    root->Destroy();
    // The handle stays valid until the destruction is carried out at the end of the frame,
    // although A gets no more updates. The whole branch is disabled before any of it is destroyed.
    EXPECT_TRUE(root);
    EXPECT_EQ(Frame(), "B.update B.late A.disable Off.disable A.destroy Off.destroy");
    EXPECT_FALSE(root);
}

TEST_F(LifecycleTest, WhatAppearsDuringAFrameStartsBeforeItIsDrawnAndWhatGoesIsGoneByThen) {
    const auto root = RunningPair();
    On("A.update", [](Probe& probe) {
        SceneObject::Create("C")->AddComponent<Probe>();
        probe.Owner().Destroy();
    });
    Host::On(Phase::Render).Add([] { Note("draw"); });

    // C appears during the updates, so it misses its own but still starts and gets its late
    // update. B gets no update, because its parent was destroyed just before its turn.
    EXPECT_EQ(Frame(), "A.update C.create C.enable C.start C.late A.disable B.disable A.destroy B.destroy draw");
}

TEST_F(LifecycleTest, AComponentMayRetireItselfWhileBeingCreated) {
    On("Shy.create", [](Probe& probe) { probe.Owner().SetActive(false); });
    On("Twin.create", [](Probe& probe) { probe.Owner().Destroy(); });
    On("Spare.create", [](Probe& probe) { probe.Destroy(); });
    const auto shy = Headless.LoadMarkup(R"(
        <Object name="Shy" with="Probe"/>
        <Object name="Twin" with="Probe"><Object name="Below" with="Probe"/></Object>
        <Object name="Spare" with="Probe"/>)");
    // None of them is enabled after retiring, and Below is not created at all, since its parent is
    // already condemned.
    EXPECT_EQ(Notes(), "Shy.create Twin.create Spare.create");

    shy->Destroy();
    EXPECT_EQ(Frame(), "Spare.destroy Twin.destroy Shy.destroy");
    // Spare destroyed its component and not its object, so the object remains, empty.
    EXPECT_TRUE(Scenes::FindObject("Spare")->Components().empty());
}

TEST_F(LifecycleTest, AnObjectMayBeDestroyedAtOnceInItsOwnCallback) {
    for (const std::string callback : {"create", "enable", "start", "update", "late", "disable", "destroy"}) {
        Headless.Restart();
        On("B." + callback, [](Probe& probe) {
            // Destroys the parent too, from inside the child's callback. The probe and its owner
            // must still be usable until the callback returns, as the next line checks.
            probe.Owner().Root().DestroyNow();
            EXPECT_EQ(probe.Owner().Name(), "B");
        });
        const auto root = Headless.LoadMarkup(R"(<Object name="A"><Object name="B" with="Probe"/></Object>)");
        Headless.RunFrame();
        // The first five callbacks have removed the root by now. Disable and destroy have not been
        // called yet, so an ordinary Destroy brings them about.
        if (root) root->Child(0).Destroy();
        Headless.RunFrames(2);

        EXPECT_FALSE(root) << callback;
        // Whatever the callback, destroy comes exactly once and as the last note.
        EXPECT_THAT(Notes(), testing::MatchesRegex("(B\\.(create|enable|start|update|late|disable) )+B\\.destroy"))
            << callback;
    }
}

TEST_F(LifecycleTest, AChildThatIsMovedAwaySurvivesItsParent) {
    const auto root = RunningPair();
    const Handle<SceneObject> child = &root->Child(0);
    root->Destroy();
    // The parent is condemned but not yet gone, so moving the child out in time takes it off the
    // path of destruction.
    child->SetParent(nullptr);

    EXPECT_EQ(root->ChildCount(), 0);
    EXPECT_EQ(Frame(), "B.update B.late A.disable A.destroy");
    EXPECT_TRUE(child);
}

TEST_F(LifecycleTest, AChildThatIsMovedAwayGetsTheCallbacksThatWereHeldBack) {
    const auto doomed = SceneObject::Create("Doomed");
    const auto early = SceneObject::Create("Early", *doomed)->AddComponent<Probe>();
    doomed->Destroy();
    // Added below an object that is already condemned, so even its creation is held back. Early
    // was created before that and lacks only its start.
    const auto late = SceneObject::Create("Late", *doomed)->AddComponent<Probe>();
    // This phase comes after the updates, so both are moved out in time to start and get a late
    // update, but no update.
    Host::On(Phase::Routines).Add([=] {
        early->Owner().SetParent(nullptr);
        late->Owner().SetParent(nullptr);
    });

    EXPECT_EQ(Notes(), "Early.create Early.enable");
    EXPECT_EQ(Frame(), "Late.create Late.enable Early.start Late.start Early.late Late.late");
}

TEST_F(LifecycleTest, ACallbackThatArrivesAfterItsOwnerDiedDoesNothing) {
    const auto root = RunningPair();
    Probe* probe = root->FindComponent<Probe>();
    // The lambda holds a bare pointer, which dangles once the probe has died. Bind ties the call
    // to the probe, so the action is skipped from then on.
    const auto late = Bind(probe, [probe] { Note(probe->Owner().Name()); });
    Host::On(Phase::Input).Add(probe, late);
    root->Destroy();
    Headless.RunFrame();

    MainThread::Post(late);
    EXPECT_EQ(Frame(), "");
}

TEST_F(LifecycleTest, AnExceptionIsLoggedAndTheFrameGoesOn) {
    RunningPair();
    // No partner was set, so the call goes through an empty handle and throws. The other probe's
    // update and both late updates must still follow.
    On("A.update", [](Probe& probe) { probe.Partner->Destroy(); });

    EXPECT_EQ(Frame(), "A.update B.update A.late B.late");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("NullReference")));
}

TEST_F(LifecycleTest, PausingAndQuittingReachActiveObjects) {
    RunningPair()->Child(0).SetActive(false);
    Notes();
    Application::SetPaused(true);
    Application::SetPaused(false);
    Application::Quit();

    EXPECT_EQ(Notes(), "A.pause A.resume A.quit");
}

TEST_F(LifecycleTest, ACopyIsWholeBeforeItIsCreatedAndRefersToItself) {
    const auto outside = Headless.LoadMarkup(R"(
        <Object name="Outside" position="10 0 0"/>
        <Object name="Row" position="1 0 0" active="false">
            <Probe partner="#Cell" watched="#Row #Outside"/>
            <Object name="Cell" with="Probe"/>
        </Object>)");
    // The row is inactive, so a search has to include inactive objects to find it.
    const auto original = Scenes::FindComponent<Probe>(Inactive::Include);
    On("Row.create", [](Probe& probe) { Note(probe.Partner->Owner().Path()); });

    const Handle<Probe> copy = Instantiate(original, outside.Get());
    // The copy is inactive like its original, so it gets no callback until it is activated. By
    // then its references must be in place, because the handler for create already follows
    // Partner.
    EXPECT_EQ(Notes(), "");
    copy->Owner().SetActive(true);
    EXPECT_EQ(Notes(), "Row.create Outside/Row/Cell Row.enable Cell.create Cell.enable");
    // References within the copied branch lead to the copy's own objects, while the one to
    // Outside, which was not copied, stays as it was.
    EXPECT_THAT(copy->Watched, ElementsAre(&copy->Owner(), outside.Get()));
    // The position is kept relative to the new parent: 10 + 1 = 11.
    EXPECT_EQ(copy->Owner().Position(), Vec3(11, 0, 0));

    On("Row.create", [](Probe& probe) { Note(std::to_string(int(probe.Owner().Position().y))); });
    // The source is active now, so create runs during the call and must already see the height of
    // 7. The copy goes below its own source, which must not make it copy itself again.
    Instantiate(copy, {0, 7, 0}, {}, &copy->Owner());
    EXPECT_EQ(Notes(), "Row.create 7 Row.enable Cell.create Cell.enable");
}

TEST_F(LifecycleTest, TheLogOfAnyThreadArrivesOnceOnTheMainThread) {
    PerHost<LogRelay>().MessageReceived.Add([main = std::this_thread::get_id()](const Console::Entry& entry) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        Note(entry.Message);
        // Logging from inside the handler must not call the handler again, or the two would go on
        // without end.
        Console::Log("echo");
    });
    // Joining makes sure that the message has been logged before the frame that delivers it.
    std::thread([] { Console::LogWarning("far"); }).join();

    EXPECT_EQ(Frame(), "far");
    EXPECT_EQ(Frame(), "");
}

TEST_F(LifecycleTest, ANewHostStartsFromNothing) {
    const float first = Random::Value();
    const auto root = RunningPair();
    root->KeepAcrossScenes();
    Time::SetScale(3);
    // Fails the test if the handler is still registered when the new host runs its frame.
    Host::On(Phase::Update).Add([] { ADD_FAILURE(); });
    bool destroyedWhileEnding = false;
    // An object can still be created while the host is ending, but it must go with the old host.
    On("B.destroy", [&](Probe&) { destroyedWhileEnding = Host::IsEnding() && SceneObject::Create("Straggler"); });

    Headless.Restart();
    Headless.RunFrame(0.25);

    EXPECT_TRUE(destroyedWhileEnding);
    EXPECT_FALSE(root);
    EXPECT_FALSE(Scenes::FindObject("Straggler"));
    // One frame of 0.25 seconds gives exactly 0.25 only if the clock began at 0 and the scale of 3
    // is gone. The first random value repeats because the sequence starts over.
    EXPECT_EQ(Time::Now(), 0.25f);
    EXPECT_EQ(Random::Value(), first);
}

}  // namespace
}  // namespace Engine
