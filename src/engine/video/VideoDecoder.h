#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine {

/// Reads the pictures of an Ogg Theora file in order. Other streams of the file are passed over.
class VideoDecoder {
public:
    /// `file` must outlive the decoder. Throws when it holds no usable video.
    explicit VideoDecoder(std::span<const std::uint8_t> file);
    ~VideoDecoder();

    int Width() const;
    int Height() const;
    double FramesPerSecond() const;

    /// Moves on to the next picture; false at the end. Throws when the file is damaged or cut short there.
    bool NextFrame();
    /// The current picture as RGBA, rows from the bottom.
    std::vector<std::uint8_t> Pixels() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Engine
