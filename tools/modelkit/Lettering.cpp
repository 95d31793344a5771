/*
 * Spells words as flat meshes by looking up the strokes of a letter and laying a thick quad along
 * each segment. Letters moves a pen along the line by the width that AddLetter returns plus a gap,
 * so narrow letters take less room, and centres the finished line at the end.
 */
#include "modelkit/Lettering.h"

#include <ranges>
#include <stdexcept>

namespace ModelKit {
namespace {

// Six steps make a letter 1 high; the widest, at four steps, is 2/3 wide.
constexpr float c_gridStep = 1.f / 6;
constexpr float c_gap = 0.36f;
constexpr float c_space = 0.5f;

/// A to Z. Each stroke is a run of points on a grid 4 wide and 6 high, a digit for x and a digit for y.
constexpr std::string_view c_alphabet[] = {"002640 1232",
                                           "00063645443303 3342413000",
                                           "4536160501103041",
                                           "00062644422000",
                                           "36060030 0222",
                                           "360600 0323",
                                           "45361605011030414323",
                                           "0006 4046 0242",
                                           "0006",
                                           "3631201001",
                                           "0006 460240",
                                           "060030",
                                           "0006224640",
                                           "00064046",
                                           "100105163645413010",
                                           "00063645433202",
                                           "100105163645413010 2240",
                                           "00063645433202 2240",
                                           "45361605044241301001",
                                           "0646 2620",
                                           "060110304146",
                                           "062046",
                                           "0610243046",
                                           "0046 0640",
                                           "062346 2320",
                                           "06460040"};

/// Adds a letter whose left edge is at `left`, and returns its width.
float AddLetter(Mesh& mesh, char letter, float left, float weight, const Surface& surface) {
    if (letter < 'A' || letter > 'Z') throw std::runtime_error("letters are A to Z");
    float width = 0;
    for (const auto stroke : std::views::split(c_alphabet[letter - 'A'], ' ')) {
        // `i` counts characters, two to a point: "26" lies 2/6 right of `left` and at 6/6 - 0.5 =
        // 0.5, the top of the line.
        const auto point = [&](size_t i) {
            return glm::vec3(left + (stroke[i] - '0') * c_gridStep, (stroke[i + 1] - '0') * c_gridStep - 0.5f, 0);
        };
        for (size_t i = 2; i < stroke.size(); i += 2) {
            const glm::vec3 from = point(i - 2), to = point(i);
            // Half a stroke's width along the segment and the same across it. Two equal points in
            // a row would leave no direction to normalise.
            const glm::vec3 along = glm::normalize(to - from) * (weight / 2), side(-along.y, along.x, 0);
            // The overshoot at both ends fills the notch where two segments meet at an angle.
            const glm::vec3 start = from - along * 0.6f, end = to + along * 0.6f;
            // This order of corners makes the normal come out as -z.
            mesh.Add({start - side, start + side, end + side, end - side}, surface);
            // Width is measured between centre lines, so a single upright stroke such as "0006"
            // has width 0 and moves the pen by the gap alone.
            width = std::max({width, from.x - left, to.x - left});
        }
    }
    return width;
}

}  // namespace

Mesh Letters(const std::vector<std::string>& words, float weight, const Surface& surface) {
    Mesh line;
    float pen = 0;
    for (const std::string& word : words) {
        for (char letter : word) pen += AddLetter(line, letter, pen, weight, surface) + c_gap;
        pen += c_space;
    }
    Mesh centred;
    // The pen has run a gap and a space past the last letter. For one letter 0.667 wide it stands
    // at 1.527, and the shift is (0.86 - 1.527) / 2 = -0.333.
    centred.Append(line, Placement({(c_gap + c_space - pen) / 2, 0, 0}));
    return centred;
}

}  // namespace ModelKit
