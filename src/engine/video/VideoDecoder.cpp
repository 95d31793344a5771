/*
 * Unpacks a Theora stream from an Ogg file held in memory and turns its pictures into RGBA.
 * Reading is driven by demand: `Next` wants a packet, `ReadPage` a page and `Feed` more bytes, so
 * the file is consumed only as far as needed. The constructor has to get through the header
 * packets first, because the decoder is allocated from them. After that `NextFrame` hands over one
 * packet per call, and `Pixels` converts whatever picture the decoder holds at that moment.
 */
#include "engine/video/VideoDecoder.h"

#include <theora/theoradec.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/Errors.h"

namespace Engine {
namespace {

// At this limit one RGBA picture takes 4096 * 4096 * 4 bytes, or 64 MiB.
constexpr std::uint32_t c_maxSide = 4096;
constexpr double c_maxFramesPerSecond = 240;

/// The packets of the first Theora stream of an Ogg file.
class PacketReader {
public:
    explicit PacketReader(std::span<const std::uint8_t> file) : _unread(file) { ogg_sync_init(&_sync); }
    ~PacketReader() {
        // `_stream` starts zeroed, so clearing it is fine even when no Theora stream was found.
        ogg_stream_clear(&_stream);
        ogg_sync_clear(&_sync);
    }
    // Both Ogg states own heap memory, which a copy would free a second time.
    PacketReader(const PacketReader&) = delete;
    PacketReader& operator=(const PacketReader&) = delete;

    /// None at the proper end of the stream.
    std::optional<ogg_packet> Next() {
        // A packet can span several pages, so pages are read until one is complete. The packet
        // returned points into the stream's buffer and has to be used before the next call.
        for (ogg_packet packet;; ReadPage()) {
            const int result = _found ? ogg_stream_packetout(&_stream, &packet) : 0;
            if (result > 0) return packet;
            // A negative result means a gap in the stream's data.
            if (result < 0) throw FormatException("The video is damaged");
            // Tested only once no packet is left, so those on the last page still come out.
            if (_found && ogg_stream_eos(&_stream)) return std::nullopt;
        }
    }

private:
    void ReadPage() {
        ogg_page page;
        while (ogg_sync_pageout(&_sync, &page) != 1) Feed();

        const std::string_view body(reinterpret_cast<const char*>(page.body), page.body_len);
        // The first page of a Theora stream begins with its identification header, which starts
        // with these bytes. Once a stream is found, later ones are ignored.
        if (!_found && ogg_page_bos(&page) && body.starts_with("\x80theora")) {
            _found = ogg_stream_init(&_stream, ogg_page_serialno(&page)) == 0;
        }
        // The stream refuses the pages of others.
        if (_found) ogg_stream_pagein(&_stream, &page);
    }

    void Feed() {
        // Bytes running out here means that the stream's closing page never came, or that no
        // Theora stream turned up at all.
        if (_unread.empty()) throw FormatException(_found ? "The video is cut short" : "Not a Theora video");
        // A file of 40,000 bytes goes in as 16,384, 16,384 and 7,232.
        const auto chunk = _unread.first(std::min<std::size_t>(_unread.size(), 16 * 1024));
        std::ranges::copy(chunk, ogg_sync_buffer(&_sync, std::ssize(chunk)));
        ogg_sync_wrote(&_sync, std::ssize(chunk));
        _unread = _unread.subspan(chunk.size());
    }

    std::span<const std::uint8_t> _unread;
    ogg_sync_state _sync{};
    ogg_stream_state _stream{};
    bool _found = false;
};

struct Headers {
    Headers() {
        th_info_init(&Info);
        th_comment_init(&Comment);
    }
    ~Headers() {
        th_setup_free(Setup);
        th_comment_clear(&Comment);
    }

    void Read(PacketReader& packets) {
        // Theora has three header packets, and the setup appears with the last. Stopping there
        // leaves the first picture's packet for `NextFrame`.
        while (!Setup) {
            auto packet = packets.Next();
            if (!packet || th_decode_headerin(&Info, &Comment, &Setup, &*packet) <= 0)
                throw FormatException("The video's header is damaged");
        }
    }

    th_info Info;
    th_comment Comment;
    th_setup_info* Setup = nullptr;
};

/// BT.601 with studio range, in 8-bit fixed point.
void WriteRgba(std::uint8_t* pixel, int luma, int blue, int red) {
    // Adding 128 rounds the later shift by 8. White, luma 235, gives 298 * 219 + 128 = 65390 and
    // so 255; luma 255 would give 278, which is why `channel` clamps.
    const int y = 298 * (luma - 16) + 128;
    const auto channel = [](int value) { return static_cast<std::uint8_t>(std::clamp(value >> 8, 0, 255)); };
    pixel[0] = channel(y + 409 * (red - 128));
    pixel[1] = channel(y - 100 * (blue - 128) - 208 * (red - 128));
    pixel[2] = channel(y + 516 * (blue - 128));
    pixel[3] = 255;
}

}  // namespace

struct VideoDecoder::State {
    explicit State(std::span<const std::uint8_t> file) : Packets(file) {}

    PacketReader Packets;
    th_info Info{};
    std::unique_ptr<th_dec_ctx, decltype(&th_decode_free)> Decoder{nullptr, th_decode_free};
};

VideoDecoder::VideoDecoder(std::span<const std::uint8_t> file) : _state(std::make_unique<State>(file)) {
    Headers headers;
    headers.Read(_state->Packets);
    // Stored before the checks, since `Width`, `Height` and `FramesPerSecond` read it from the
    // state.
    const th_info& info = _state->Info = headers.Info;
    // A frame rate with denominator 0 comes out infinite or NaN, and both fail the comparison.
    const bool plausible = Width() > 0 && Height() > 0 && std::max(info.frame_width, info.frame_height) <= c_maxSide &&
                           FramesPerSecond() <= c_maxFramesPerSecond;
    if (plausible) _state->Decoder.reset(th_decode_alloc(&info, headers.Setup));
    if (!_state->Decoder) throw FormatException("The video's size or frame rate is not supported");
}

VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::Width() const {
    return static_cast<int>(_state->Info.pic_width);
}

int VideoDecoder::Height() const {
    return static_cast<int>(_state->Info.pic_height);
}

double VideoDecoder::FramesPerSecond() const {
    // The cast avoids integer division: 30000 / 1001 is 29.97, not 29.
    return static_cast<double>(_state->Info.fps_numerator) / _state->Info.fps_denominator;
}

bool VideoDecoder::NextFrame() {
    const auto packet = _state->Packets.Next();
    // Only negative results are errors; a repeated picture is reported by a positive code and
    // counts as a frame like any other.
    if (packet && th_decode_packetin(_state->Decoder.get(), &*packet, nullptr) < 0)
        throw FormatException("The video is damaged");
    return packet.has_value();
}

std::vector<std::uint8_t> VideoDecoder::Pixels() const {
    // The planes belong to the decoder and change with the next packet, so they are converted at
    // once.
    th_ycbcr_buffer planes;
    th_decode_ycbcr_out(_state->Decoder.get(), planes);
    const th_info& info = _state->Info;
    // 4:2:0 halves the colour planes both ways, 4:2:2 only across, and 4:4:4 not at all. With
    // halving, columns 6 and 7 share colour sample 3.
    const int shiftX = info.pixel_fmt == TH_PF_444 ? 0 : 1;
    const int shiftY = info.pixel_fmt == TH_PF_420 ? 1 : 0;
    const int left = static_cast<int>(info.pic_x);
    const int top = static_cast<int>(info.pic_y);

    std::vector<std::uint8_t> pixels(std::size_t{4} * info.pic_width * info.pic_height);
    std::uint8_t* pixel = pixels.data();
    // The planes run from the top, so rows are taken backwards. A picture 100 high at offset 4 is
    // read from row 103 up to row 4.
    for (int y = top + Height() - 1; y >= top; --y) {
        const unsigned char* luma = planes[0].data + y * planes[0].stride;
        const unsigned char* blue = planes[1].data + (y >> shiftY) * planes[1].stride;
        const unsigned char* red = planes[2].data + (y >> shiftY) * planes[2].stride;
        for (int x = left; x < left + Width(); ++x, pixel += 4)
            WriteRgba(pixel, luma[x], blue[x >> shiftX], red[x >> shiftX]);
    }
    return pixels;
}

}  // namespace Engine
