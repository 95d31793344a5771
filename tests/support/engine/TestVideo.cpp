/*
 * Draws ten small pictures in memory, encodes them with Theora and collects the Ogg pages in a
 * string. The headers have to be drained before the first picture goes in, and the packets after
 * each picture before the next.
 */
#include "support/engine/TestVideo.h"

#include <theora/theoraenc.h>

#include <vector>

namespace Testing {
namespace {

constexpr int c_side = 32;
constexpr int c_frames = 10;

}  // namespace

std::string EncodeVideo() {
    th_info info;
    th_info_init(&info);
    // Theora codes frames in multiples of 16, so the odd picture size is cut out of a 32 x 32
    // frame.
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
        // Flushing ends the page after every packet, which keeps the headers apart from the
        // pictures, as Ogg Theora requires.
        for (ogg_page page; ogg_stream_flush(&stream, &page);) {
            file.append(page.header, page.header + page.header_len).append(page.body, page.body + page.body_len);
        }
    };
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) write();
    for (int frame = 0; frame < c_frames; ++frame) {
        // Owns the pixels that the planes point to, so it must outlive the encoding call.
        std::vector<unsigned char> storage[3];
        const auto plane = [&](int index, int side, int above, int below) {
            storage[index].assign(side * side / 2, above);
            storage[index].resize(side * side, below);
            return th_img_plane{side, side, side, storage[index].data()};
        };
        // Luma below runs from 16 to 196; 128 in both chroma planes makes it grey.
        th_ycbcr_buffer picture{plane(0, c_side, 81, 16 + 20 * frame), plane(1, c_side / 2, 90, 128),
                                plane(2, c_side / 2, 240, 128)};
        th_encode_ycbcr_in(encoder, picture);
        while (th_encode_packetout(encoder, frame == c_frames - 1, &packet) > 0) write();
    }
    ogg_stream_clear(&stream);
    th_encode_free(encoder);
    return file;
}

}  // namespace Testing
