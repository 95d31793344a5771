#include <gmock/gmock.h>
#include <theora/theoraenc.h>

#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoPlayer.h"
#include "support/engine/HeadlessEngine.h"

namespace Engine {
namespace {

using namespace Testing;

constexpr int c_side = 32;
constexpr int c_frames = 10;

/// One second of video, cropped to 30 x 28: red above, and below a grey that brightens with each frame.
std::string EncodeVideo() {
    th_info info;
    th_info_init(&info);
    info.frame_width = info.frame_height = c_side;
    info.pic_width = 30, info.pic_height = 28, info.pic_x = 2, info.pic_y = 2;
    info.fps_numerator = c_frames, info.fps_denominator = 1;
    info.pixel_fmt = TH_PF_420;
    info.quality = 63;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    th_comment comment;
    th_comment_init(&comment);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);

    std::string file;
    ogg_packet packet;
    const auto write = [&] {
        ogg_stream_packetin(&stream, &packet);
        for (ogg_page page; ogg_stream_flush(&stream, &page);) {
            file.append(page.header, page.header + page.header_len).append(page.body, page.body + page.body_len);
        }
    };
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) write();
    for (int frame = 0; frame < c_frames; ++frame) {
        std::vector<unsigned char> storage[3];
        const auto plane = [&](int index, int side, int above, int below) {
            storage[index].assign(side * side / 2, above);
            storage[index].resize(side * side, below);
            return th_img_plane{side, side, side, storage[index].data()};
        };
        th_ycbcr_buffer picture{plane(0, c_side, 81, 16 + 20 * frame), plane(1, c_side / 2, 90, 128),
                                plane(2, c_side / 2, 240, 128)};
        th_encode_ycbcr_in(encoder, picture);
        while (th_encode_packetout(encoder, frame == c_frames - 1, &packet) > 0) write();
    }
    ogg_stream_clear(&stream);
    th_encode_free(encoder);
    return file;
}

struct VideoTest : EngineTest {
    VideoTest() {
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
    holed[good.size() - 200] ^= 1;

    for (const std::string& file :
         {std::string("no video"), good.substr(0, 100), good.substr(0, good.size() - 100), holed}) {
        Player->Clip = New<VideoClip>();
        Player->Clip->File = file;
        Endings = 0;
        Player->Play();
        EXPECT_EQ(Endings, 0);
        Headless.RunFor(1.1);
        EXPECT_EQ(Endings, 1);
        EXPECT_EQ(TakeErrors().size(), 1u);
        EXPECT_TRUE(Player->Output());
    }
}

}  // namespace
}  // namespace Engine
