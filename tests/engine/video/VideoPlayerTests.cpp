/*
 * Plays short encoded clips in a headless engine and checks the picture, the playback time and the
 * end event. The fixture owns the player and counts its Ended events in Endings, which the tests
 * compare as they move time forward by hand.
 */
#include <gmock/gmock.h>

#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoPlayer.h"
#include "support/engine/HeadlessEngine.h"
#include "support/engine/TestVideo.h"

namespace Engine {
namespace {

using namespace Testing;

struct VideoTest : EngineTest {
    VideoTest() {
        // The player already exists here, as member initialisers run before the constructor's
        // body.
        Player->Ended.Add([this](const VideoPlayer&) { ++Endings; });
    }

    Handle<VideoPlayer> Player = SceneObject::Create("Screen")->AddComponent<VideoPlayer>();
    int Endings = 0;
};

TEST_F(VideoTest, ShowsEachPictureAtItsTimeAndEndsOnce) {
    Headless.AddFiles({{"Video/Intro.ogv", EncodeVideo()}});
    Player->Clip = Resources::Require<VideoClip>("Video/Intro");
    Player->Play();
    EXPECT_EQ(Player->Output()->Size(), Vec2(30, 28));

    // Two uneven steps, with no picture asked for in between, must add up to 0.55 and show the
    // picture due then.
    Headless.RunFrame(0.3);
    Headless.RunFrame(0.25);
    EXPECT_NEAR(Player->PlaybackTime(), 0.55, 1e-6);
    const Picture picture = Player->Output()->ToPicture();
    EXPECT_NEAR(picture.At(15, 3).G, 116, 5);
    EXPECT_NEAR(picture.At(15, 24).R, 255, 5);
    EXPECT_NEAR(picture.At(15, 24).B, 0, 5);

    Headless.RunFor(0.4);
    EXPECT_EQ(Endings, 0);
    Headless.RunFor(0.3);
    EXPECT_EQ(Endings, 1);
    EXPECT_FALSE(Player->IsPlaying());
}

TEST_F(VideoTest, ADamagedClipIsLoggedAndStillEnds) {
    const std::string good = EncodeVideo();
    std::string holed = good;
    // One flipped bit near the end leaves the length as it was, unlike the cut files.
    holed[good.size() - 200] ^= 1;

    for (const std::string& file :
         {std::string("no video"), good.substr(0, 100), good.substr(0, good.size() - 100), holed}) {
        Player->Clip = New<VideoClip>();
        Player->Clip->File = file;
        Endings = 0;
        Player->Play();
        // Even a clip that can't be opened must not end within Play itself, but once time has run.
        // TakeErrors then empties the log for the next file.
        EXPECT_EQ(Endings, 0);
        Headless.RunFor(1.1);
        EXPECT_EQ(Endings, 1);
        EXPECT_EQ(TakeErrors().size(), 1u);
        EXPECT_TRUE(Player->Output());
    }
}

}  // namespace
}  // namespace Engine
