/*
 * Loads small scenes by name, at once or over frames, and checks what is replaced, what is kept
 * and when memory is given back. Each scene holds one disabled probe, which notes its creation and
 * destruction, and a listener notes every load, so a line of notes shows the whole exchange. A
 * single load replaces all loaded scenes, whereas an additive one joins them. Asynchronous loads
 * take effect in a later frame and can be held back until they are allowed.
 */
#include "core/io/Bytes.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Scenes.h"
#include "support/core/Resident.h"
#include "support/engine/Probe.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SceneLoadingTest : public Testing::ProbeTest {
protected:
    // Quay is loaded before the listener is added and its notes are dropped, so a test starts with
    // that scene active and no notes.
    SceneLoadingTest() {
        std::map<std::string, std::string> files{{"Broken.scene", "<Scene><Nonsense/></Scene>"}};
        for (const std::string name : {"Quay", "Arcade", "Popup"}) {
            files["scenes/" + name + ".scene"] =
                "<Scene><Object name='" + name + "' with='Probe' enabled='false'/></Scene>";
        }
        Headless.AddFiles(files);
        Scenes::Load("Quay");
        Scenes::Loaded().Add([](const std::string& name, LoadMode) { Note(name + ".loaded"); });
        Notes();
    }

    /// As a popup is fetched: taken out of its scene as soon as that has come.
    static Routine Fetch(std::string name) {
        // The object has to be marked as kept before the scene is unloaded, or it would go with
        // it.
        co_await Scenes::LoadAsync(name, LoadMode::Additive);
        Scenes::Find(name)->Roots().front()->KeepAcrossScenes();
        co_await Scenes::UnloadAsync(name);
    }

    // Its object survives single loads, so routines started on it are not cut off by the loads
    // under test.
    static Component& Keeper() {
        const auto object = SceneObject::Create("Keeper");
        object->KeepAcrossScenes();
        return *object->AddComponent<Component>();
    }
};

TEST_F(SceneLoadingTest, ASingleLoadReplacesAllButWhatIsKept) {
    const Handle<Scene> popup = Scenes::Load("Popup", LoadMode::Additive);
    const auto loose = SceneObject::Create("Loose");
    const Handle<Component> kept = &Keeper();
    // The additive load has not changed the active scene, and new objects belong to that one.
    EXPECT_EQ(loose->GetScene().Name(), "Quay");
    Notes();

    Scenes::Load("Arcade");

    EXPECT_EQ(Notes(), "Quay.destroy Popup.destroy Arcade.create Arcade.loaded");
    EXPECT_FALSE(popup || loose);
    EXPECT_TRUE(kept);
    EXPECT_EQ(Scenes::Active().Name(), "Arcade");
}

TEST_F(SceneLoadingTest, WhatOnlyTheReplacedScenesUsedIsFreedOnceTheirObjectsHaveGone) {
    Headless.AddFiles({{"Dot.png", std::string(AsText(Picture(1, 1).EncodePng()))},
                       {"scenes/Sparks.scene", "<Scene><Object with='ParticleSystem' texture='Dot'/></Scene>"}});
    Scenes::Load("Sparks");
    // The handle only observes the texture and does not keep it alive, so it shows when the
    // texture has been freed.
    const Handle<Texture> dot = Resources::Load<Texture>("Dot");
    // Replaces the scene by another copy of itself, so the texture is in use again before the old
    // objects have gone.
    Scenes::Load("Sparks");
    Headless.RunFrames(2);
    EXPECT_TRUE(dot) << "the new scene uses it";

    Scenes::Load("Arcade");
    Headless.RunFrame();
    // The objects go first, and what only they used follows one frame later, so two frames are
    // needed.
    EXPECT_TRUE(dot) << "freed in the frame after the objects";
    Headless.RunFrame();
    EXPECT_FALSE(dot);
}

// The heap keeps what is free at its top for the frames to come, but once a load has replaced other scenes, and what
// only they used has gone, all that is free goes back to the system.
TEST_F(SceneLoadingTest, WhatIsFreeOnceReplacedScenesHaveGoneGoesBackToTheSystem) {
    if (!Testing::HeapIsTheLibrarys()) GTEST_SKIP() << "the sanitizer's allocator is not the heap that the game sets";
    Headless.RunFrames(3);
    const double left = Testing::LeaveFreeInTheHeap(48);
    Headless.RunFrames(2);
    // Of the 48 left free, less than 8 may have gone back to the system during ordinary frames.
    // After the replacing load, more than 40 must have.
    EXPECT_GT(Testing::ResidentMebibytes(), left - 8) << "kept from frame to frame";

    Scenes::Load("Arcade");
    Headless.RunFrames(2);
    EXPECT_LT(Testing::ResidentMebibytes(), left - 40);
}

TEST_F(SceneLoadingTest, HeldLoadsWaitAloneAndAreReleasedSeparately) {
    const auto single = Scenes::LoadAsync("Quay");
    const auto additive = Scenes::LoadAsync("Arcade", LoadMode::Additive);
    // Has to be set before the next frame, in which the loads would otherwise take effect.
    single->AllowActivation = additive->AllowActivation = false;
    const auto later = Scenes::LoadAsync("Popup", LoadMode::Additive);
    EXPECT_FALSE(later->IsDone());

    // A load asked for later is not held up by the two that wait before it.
    EXPECT_EQ(Frame(), "Popup.create Popup.loaded");
    EXPECT_EQ(Frame(), "");
    // A held load stops at 0.9, and the rest comes with its activation.
    EXPECT_EQ(single->Progress(), 0.9f);
    EXPECT_FALSE(single->IsDone() || Scenes::IsLoaded("Arcade"));

    single->AllowActivation = true;
    // The single load replaces what is loaded by now, Popup included, but leaves the additive load
    // that is still held to be released on its own.
    EXPECT_EQ(Frame(), "Quay.destroy Popup.destroy Quay.create Quay.loaded");
    additive->AllowActivation = true;
    EXPECT_EQ(Frame(), "Arcade.create Arcade.loaded");
    EXPECT_TRUE(single->IsDone() && additive->IsDone());
}

TEST_F(SceneLoadingTest, TwoSingleLoadsCompleteInTheOrderAsked) {
    Scenes::LoadAsync("Popup");
    Scenes::LoadAsync("Arcade");
    Headless.RunFrames(2);

    // The first load is carried out in full and then replaced, not skipped in favour of the
    // second.
    EXPECT_EQ(Notes(), "Quay.destroy Popup.create Popup.loaded Popup.destroy Arcade.create Arcade.loaded");
}

TEST_F(SceneLoadingTest, ASingleLoadDoesNotLoseASceneInFlight) {
    Keeper().StartRoutine(Fetch("Popup"));
    // Asked for while the popup is still on its way. The routine must still get its turn to keep
    // the object before the scene is replaced.
    Scenes::LoadAsync("Arcade");
    Headless.RunFrames(3);
    EXPECT_TRUE(Scenes::FindObject("Popup"));
    EXPECT_FALSE(Scenes::IsLoaded("Popup"));

    Keeper().StartRoutine(Fetch("Quay"));
    // The same race with a load that takes effect at once, in the middle of a frame. The handler
    // is removed after one frame, so that it does not load Arcade again and again.
    const EventToken token = Host::On(Phase::Update).Add([] { Scenes::Load("Arcade"); });
    Headless.RunFrame();
    Host::On(Phase::Update).Remove(token);
    Headless.RunFrames(2);
    EXPECT_TRUE(Scenes::FindObject("Quay"));
}

TEST_F(SceneLoadingTest, ASceneMayReplaceItselfFromAnyCallback) {
    On("Arcade.create", [](Testing::Probe&) { Scenes::Load("Popup"); });
    const auto load = Scenes::LoadAsync("Arcade");
    // The scene is replaced while its own objects are being created, so it is destroyed in the
    // same frame, and its load still counts as done.
    EXPECT_THAT(Frame(), HasSubstr("Arcade.create Arcade.destroy Popup.create"));
    EXPECT_TRUE(load->IsDone());

    // Here the replacing load is called while an object of the scene is being destroyed.
    On("Popup.destroy", [](Testing::Probe&) { Scenes::Load("Quay"); });
    Scenes::FindObject("Popup")->Destroy();
    EXPECT_EQ(Frame(), "Popup.destroy Quay.create Quay.loaded");
}

TEST_F(SceneLoadingTest, AMissingOrBrokenSceneChangesNothing) {
    // An unknown name is refused in the call itself. A scene that exists but cannot be read fails
    // later, and then the operation ends with an error, which is also logged once.
    EXPECT_THROW(Scenes::LoadAsync("Nowhere"), KeyNotFoundException);
    EXPECT_ANY_THROW(Scenes::Load("Broken"));
    const auto load = Scenes::LoadAsync("Broken");

    // Empty notes show that Quay was not destroyed, so the file is read before anything is
    // replaced.
    EXPECT_EQ(Frame(), "");
    EXPECT_TRUE(load->IsDone());
    EXPECT_THAT(load->Error(), HasSubstr("Broken.scene:1"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Broken.scene:1")));
    EXPECT_EQ(Scenes::Active().Name(), "Quay");
}

TEST_F(SceneLoadingTest, ScenesHaveNumbers) {
    // Folder and extension do not matter when a scene is looked up by its path, and an unknown
    // name gives -1.
    EXPECT_EQ(Scenes::NameAt(Scenes::IndexOf("any/folder/Popup.scene")), "Popup");
    EXPECT_EQ(Scenes::IndexOf("Nowhere"), -1);
}

}  // namespace
}  // namespace Engine
