#pragma once

#include "engine/render/Picture.h"

/// Drawing frames. Until `Start` is called nothing is drawn and nothing touches a graphics library, while every other
/// part of the renderer works as usual.
namespace Engine::Graphics {

enum class Drawing {
    /// In the render phase of every frame, while the window is neither minimised nor hidden.
    EveryFrame,
    /// Only for `DrawFrame` and `Capture`.
    OnDemand,
};

/// How the cameras that clear their picture smooth its edges. The others always multisample.
enum class AntiAliasing {
    Multisample,
    /// A blur along edges in the post-processing pass. `Start` chooses it on a software renderer, which shades even
    /// hidden pixels when it multisamples.
    Filter,
};

/// An OpenGL ES 3 context must be current on this thread until `Stop`.
void Start(Drawing drawing = Drawing::EveryFrame);
void Stop();
bool IsStarted();
/// Holds until the next `Start`.
void SetAntiAliasing(AntiAliasing antiAliasing);

/// Draws all cameras and surfaces at the screen's size: out of sight until `Present` has been told that the context's
/// own framebuffer has that size, and from then on straight into it.
void DrawFrame();
/// Puts the last frame drawn into the context's own framebuffer, which has that size: copies it there, unless it was
/// drawn there. Nothing while the window is minimised or hidden.
void Present(int width, int height);
/// Draws a frame and reads it, out of sight while the window is minimised or hidden. Black when graphics are not
/// started.
Picture Capture();

/// Of the meshes and draw lists in the last frame drawn.
struct Statistics {
    int DrawCalls = 0;
    int Triangles = 0;
    /// Of those, the draws of still scenery that a camera copied from what it had kept instead of drawing them.
    int KeptDrawCalls = 0;
    /// Copied from one target into another, which a software renderer does on the drawing thread alone.
    int CopiedPixels = 0;
};
Statistics LastFrame();

}  // namespace Engine::Graphics
