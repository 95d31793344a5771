/*
 * Loads the showcase scene, draws it at three window shapes and saves a picture of each. The hero
 * counts as visible if the pixel at its eyes changes when the hero is hidden.
 */
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "support/engine/Pictures.h"
#include "support/engine/Showcase.h"

namespace Engine {
namespace {

class ShowcaseTest : public Testing::EngineTest {
protected:
    ShowcaseTest() : EngineTest(Folders::ReadOnlyData()) {}
    // Puts back the usual size, which the last shape of 2560 x 1080 would otherwise replace.
    ~ShowcaseTest() override { Screen::SetSize({1280, 720}); }
};

TEST_F(ShowcaseTest, ShowsItsFiguresAtEveryWindowShape) {
    const Handle<SceneObject> hero = Testing::LoadShowcase(Headless)->FindChild("Hero");
    for (const glm::ivec2& size : {glm::ivec2(1280, 720), {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(size);
        Headless.RunFor(0.4);
        const Picture with = Testing::SavePicture(Format("Showcase-{0}x{1}", size.x, size.y));
        ASSERT_EQ(with.Area(), (PixelRect{0, 0, size.x, size.y}));

        const glm::ivec2 face = Camera::Main()->WorldToScreen(hero->FindDescendant("Eyes")->Position());
        // The picture with the hero was taken before, so the second one differs by its absence.
        hero->SetActive(false);
        EXPECT_GT(Testing::ColorDistance(with.At(face.x, face.y), Testing::TakePicture().At(face.x, face.y)), 15);
        hero->SetActive(true);
    }
}

}  // namespace
}  // namespace Engine
