/*
 * Draws the sheets on which figures and clips can be looked over. Both sheets hand Grid a callback
 * that draws one cell: Card for a figure, Strip for a clip. These let the cast pose a figure as a
 * mesh, render it and lay it over a Backdrop before the caption goes on top. Portrait frames a
 * head by the eyes of the posed model and also fills the upper part of each card.
 */
#include "figures/Pictures.h"

#include <algorithm>

#include "figures/Skeleton.h"
#include "modelkit/Rasteriser.h"

namespace Figures {
namespace {

using ModelKit::Camera;
using ModelKit::Picture;

constexpr auto c_font = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";
constexpr glm::vec4 c_ground = glm::vec4(0x0E, 0x1A, 0x22, 0xFF) / 255.f;
constexpr glm::vec4 c_panel = glm::vec4(0x20, 0x37, 0x42, 0xFF) / 255.f;
constexpr glm::vec4 c_haze = glm::vec4(0x4A, 0x6C, 0x78, 0xFF) / 255.f;
constexpr glm::vec4 c_brass = glm::vec4(0xD9, 0xA6, 0x48, 0xFF) / 255.f;
constexpr glm::vec4 c_coral = glm::vec4(0xE4, 0x60, 0x4E, 0xFF) / 255.f;
constexpr int c_gap = 8;

/// A panel with a pool of light at its middle.
Picture Backdrop(glm::ivec2 size) {
    Picture backdrop(size, c_panel);
    for (int i = 0; i < size.x * size.y; ++i) {
        const glm::ivec2 pixel(i % size.x, i / size.x);
        // Measured in shares of the size, so the pool stretches with the panel. The haze is gone
        // at 0.7, just short of the corners at 0.707.
        const float distance = glm::length(glm::vec2(pixel) / glm::vec2(size) - 0.5f);
        backdrop.Blend(pixel, glm::vec4(glm::vec3(c_haze), 1 - glm::smoothstep(0.f, 0.7f, distance)));
    }
    return backdrop;
}

void DrawShadow(Picture& picture, glm::ivec2 centre, glm::ivec2 radius) {
    for (int y = -radius.y; y <= radius.y; ++y) {
        for (int x = -radius.x; x <= radius.x; ++x) {
            // Dividing by the radius turns the ellipse into a unit circle, so neither radius may
            // be 0. The corners of the box lie beyond 1 and stay clear.
            const float distance = glm::length(glm::vec2(x, y) / glm::vec2(radius));
            picture.Blend(centre + glm::ivec2(x, y), {0, 0, 0, 0.5f * (1 - glm::smoothstep(0.3f, 1.f, distance))});
        }
    }
}

float Top(const ModelKit::Mesh& mesh) {
    // Starts from the ground, so a mesh without corners gives 0.
    float top = 0;
    for (const ModelKit::Face& face : mesh.Faces) {
        for (const ModelKit::Vertex& corner : face.Corners) top = std::max(top, corner.Position.y);
    }
    return top;
}

/// "0110_Character_Wrenna" gives "WRENNA".
std::string Title(const std::string& id) {
    // Without an underscore, rfind gives npos, which wraps to 0 when 1 is added, and the whole id
    // is used. A space goes only between a small letter and a capital: "BladeSingle" gives "BLADE
    // SINGLE".
    std::string title;
    bool inWord = false;
    for (unsigned char letter : id.substr(id.rfind('_') + 1)) {
        if (inWord && std::isupper(letter)) title += ' ';
        inWord = std::islower(letter);
        title += static_cast<char>(std::toupper(letter));
    }
    return title;
}

Picture Card(const Cast& cast, const Figure& figure, glm::ivec2 size) {
    Picture card(size, c_ground);
    Picture portrait = Backdrop({size.x, size.x});
    portrait.Draw(Portrait(cast, figure, size.x), {0, 0});
    card.Draw(portrait, {0, 0});

    // A card of 280 by 720 has a portrait 280 high and a stage of 404 that starts at 282, which
    // leaves 34 at the bottom for the caption.
    const glm::ivec2 stageSize(size.x, size.y - size.x - 36);
    Picture stage = Backdrop(stageSize);
    DrawShadow(stage, {size.x / 2, stageSize.y * 0.93f}, {size.x * 0.4f, 20});
    const bool fights = !figure.Stance.starts_with("Idle");
    stage.Draw(Render(cast.Posed(figure, figure.Stance, 0, fights),
                      Camera::Orbit({0.02f, 1.04f, 0.06f}, fights ? 10 : -16, 8, 9, 2.45f), stageSize),
               {0, 0});
    card.Draw(stage, {0, size.x + 2});
    card.Caption(Title(figure.Id), {size.x / 2, size.y - 11}, 16, c_brass, c_font);
    return card;
}

/// Even steps through a clip, with the nearest step moved to each marker.
std::vector<float> Moments(const ModelKit::Clip& clip, int count) {
    // A loop ends on the pose it starts with, so its end is left out; other clips show their last
    // moment. For 7 moments of 1.2 seconds the step is 0.171 in a loop and 0.2 otherwise.
    const float step = clip.Length / (clip.Loops ? count : count - 1);
    std::vector<float> moments;
    moments.reserve(count);
    for (int i = 0; i < count; ++i) moments.push_back(step * i);
    for (const ModelKit::Marker& marker : clip.Markers) {
        // With a step of 0.2, a marker at 0.46 replaces the moment at 0.4. In a loop, a marker
        // near the end can round to count, hence the limit. Where two markers share a step, the
        // later in the list wins.
        moments[std::min<long>(std::lround(marker.Time / step), count - 1)] = marker.Time;
    }
    return moments;
}

const Figure& Performer(const Cast& cast, const std::string& clip) {
    // The first match in the cast's order performs, and the first figure of all steps in when none
    // matches.
    for (const Figure& figure : cast.Figures) {
        // The clips of a fighting style are named after it: GuardBlade goes with BladeSingle.
        const std::string style = figure.Stance.starts_with("Guard") ? figure.Stance.substr(5) : figure.Stance;
        // The style counts as a prefix only when it came from a guard. Otherwise a stance "Idle"
        // would also claim any longer name that begins with it.
        if (clip == figure.Stance || (style != figure.Stance && clip.starts_with(style))) return figure;
    }
    return cast.Figures.at(0);
}

Picture Strip(const Cast& cast, const ModelKit::Clip& clip, glm::ivec2 frame, int frames) {
    Picture strip = Backdrop({frame.x * frames, frame.y});
    const bool armed =
        !clip.Name.starts_with("Idle") && clip.Name != "Walk" && clip.Name != "Clicked" && clip.Name != "Portrait";
    int left = 0;
    for (float time : Moments(clip, frames)) {
        const ModelKit::Mesh mesh = cast.Posed(Performer(cast, clip.Name), clip.Name, time, armed);
        // Rendered at twice the frame's width and drawn half a frame to the left, so the figure
        // stays centred while a long reach runs into the neighbouring frames instead of being cut
        // off.
        strip.Draw(Render(mesh, Camera::Orbit({0, 1.05f, 0.1f}, 62, 8, 9, 2.5f), {frame.x * 2, frame.y}),
                   {left - frame.x / 2, 0});
        // Exact comparison works because Moments stores the marker's own time. A marker of any
        // event earns the dot.
        if (std::ranges::count(clip.Markers, time, &ModelKit::Marker::Time)) {
            strip.Draw(Picture({c_gap, c_gap}, c_coral), {left + frame.x / 2, frame.y - c_gap});
        }
        left += frame.x;
    }
    strip.Caption(Title(clip.Name), {frame.x * 2 / 3, 18}, 14, c_brass, c_font);
    return strip;
}

Picture Grid(size_t count, int columns, glm::ivec2 cell, auto draw) {
    // Rounds up, so that a last row may be partly filled: 13 cells in 12 columns make (13 + 11) /
    // 12 = 2 rows.
    const glm::ivec2 cells(columns, (count + columns - 1) / columns);
    // The extra gap at the end gives the sheet a margin on all four sides.
    Picture sheet(cells * (cell + c_gap) + c_gap, c_ground);
    for (size_t i = 0; i < count; ++i)
        sheet.Draw(draw(i), glm::ivec2(i % columns, i / columns) * (cell + c_gap) + c_gap);
    return sheet;
}

}  // namespace

Picture Portrait(const Cast& cast, const Figure& figure, int size) {
    // Column 3 of a transform is its translation, here the place of the eyes in the clip, so the
    // frame follows a head that leans.
    const glm::vec3 eyes = NodeTransforms(figure.Model, &cast.FindClip("Portrait"))[Eyes][3];
    // Height and head size both enter, so that faces fill a like share of their pictures whatever
    // the build.
    const float scale = figure.Physique.Scale() * figure.Physique.Head;
    const ModelKit::Mesh mesh = cast.Posed(figure, "Portrait", 0, false);
    // The frame widens for a tall hat, but not so far that the face is lost.
    const float top = std::clamp(Top(mesh) + 0.02f, eyes.y + 0.25f * scale, eyes.y + 0.39f * scale);
    // With the limits on the top, the frame is between 0.54 and 0.68 high, times the scale.
    const float bottom = eyes.y - 0.29f * scale;
    const glm::vec3 centre(eyes.x, (top + bottom) / 2, eyes.z - 0.07f * scale);
    return Render(mesh, Camera::Orbit(centre, -16, 0, 2.4f, top - bottom), {size, size});
}

Picture ContactSheet(const Cast& cast) {
    const glm::ivec2 cell(280, 720);
    return Grid(cast.Figures.size(), 12, cell, [&](size_t i) { return Card(cast, cast.Figures[i], cell); });
}

Picture ClipSheet(const Cast& cast) {
    const glm::ivec2 frame(116, 190);
    constexpr int frames = 7;
    return Grid(cast.Clips.size(), 3, {frame.x * frames, frame.y},
                [&](size_t i) { return Strip(cast, cast.Clips[i], frame, frames); });
}

}  // namespace Figures
