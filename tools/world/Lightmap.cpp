/*
 * Bakes the light of a mesh into one picture and points the mesh's UVs at it. Each face gets a
 * Patch, whose constructor fixes its plane and its size in texels; Pack then sets where the
 * patches go, and Paint fills them in from an Illumination. Pack has to come before Paint and
 * Pixel, since both build on Corner.
 */
#include "world/Lightmap.h"

#include <algorithm>

namespace World {
namespace {

using ModelKit::Face;

constexpr int c_width = 512;
constexpr int c_maxPatchSide = 200;

/// A grid of texels over the rectangle round a face. The outermost lie on its edges, so patches need no margin.
class Patch {
public:
    // The first edge gives the direction of x, so the first two corners must differ. Extents are
    // measured from the first corner; then the origin moves, and InPlane runs from 0 to _extent.
    Patch(const Face& face, Detail detail) : _normal(face.Normal()), _glows(face.Surface.Glows) {
        const glm::vec3 first = face.Corners[0].Position;
        _across = glm::normalize(face.Corners[1].Position - first);
        _along = glm::cross(_normal, _across);
        _origin = first;
        glm::vec2 low(0), high(0);
        glm::vec3 lowest = first, highest = first;
        for (const ModelKit::Vertex& corner : face.Corners) {
            low = glm::min(low, InPlane(corner.Position));
            high = glm::max(high, InPlane(corner.Position));
            lowest = glm::min(lowest, corner.Position);
            highest = glm::max(highest, corner.Position);
        }
        _origin += _across * low.x + _along * low.y;
        _extent = glm::max(high - low, 1e-5f);
        _heights = {lowest.y, highest.y};

        // The origin clamped to the face's bounding box is the point of the box nearest to it.
        // With the default detail a 4 m edge gets 20 steps up to a distance of 14, and 10 at 28.
        const float distance = glm::length(glm::clamp(glm::vec3(0), lowest, highest));
        const glm::vec2 texels = _extent * detail.PerMetre * detail.Radius / std::max(distance, detail.Radius);
        for (int axis : {0, 1}) {
            // One texel more than there are steps, as both ends carry one: 20 steps make 21
            // texels. Two do for what glows, whose colour changes evenly with height.
            const int wanted = _glows ? 2 : static_cast<int>(texels[axis] + 1.5f);
            Size[axis] = texels[axis] < 1.2f ? 1 : std::min(wanted, c_maxPatchSide);
        }
    }

    /// Where a point of the face is in the picture.
    glm::vec2 Pixel(glm::vec3 point) const {
        // Half a texel is added to land on a texel's centre: halfway along a patch of 21 texels
        // that starts at 10, this gives 20.5. An axis with a single texel always gives its centre.
        return glm::vec2(Corner) + 0.5f + InPlane(point) / _extent * glm::vec2(Size - 1);
    }

    void Paint(ModelKit::Picture& picture, const Illumination& illumination) const {
        Texels texels;
        ForEachTexel([&](glm::ivec2 texel) {
            texels.push_back(_glows ? GlowAt(PointOf(texel)) : illumination.At(PointOf(texel), _normal));
        });
        // Blur reads its neighbours unchecked, so the gaps must be filled first.
        FillGaps(texels, illumination.InShade(_normal));
        Blur(texels, 0);
        Blur(texels, 1);
        ForEachTexel([&](glm::ivec2 texel) {
            // Light of 1 is stored as 0.5 and light of 4 as 1; anything brighter is cut off there.
            picture.Blend(Corner + texel, {glm::min(glm::sqrt(*texels[IndexOf(texel)]) / 2.f, 1.f), 1});
        });
    }

    glm::ivec2 Size{1};
    glm::ivec2 Corner{0};

private:
    using Texels = std::vector<std::optional<glm::vec3>>;

    glm::vec2 InPlane(glm::vec3 point) const {
        return {glm::dot(point - _origin, _across), glm::dot(point - _origin, _along)};
    }

    glm::vec3 PointOf(glm::ivec2 texel) const {
        glm::vec2 place = _extent / 2.f;
        for (int axis : {0, 1}) {
            // Samples keep 0.01 away from the edges, where they could also lie on an adjoining
            // face. A single texel takes the middle.
            if (Size[axis] > 1) place[axis] = glm::mix(0.01f, _extent[axis] - 0.01f, texel[axis] / (Size[axis] - 1.f));
        }
        return _origin + _across * place.x + _along * place.y;
    }

    size_t IndexOf(glm::ivec2 texel) const { return texel.y * Size.x + texel.x; }

    void ForEachTexel(auto visit) const {
        for (int y = 0; y < Size.y; ++y) {
            for (int x = 0; x < Size.x; ++x) visit(glm::ivec2(x, y));
        }
    }

    /// A lit window dims and reddens towards its top, which keeps it from looking like paint.
    glm::vec3 GlowAt(glm::vec3 point) const {
        const float height = _heights.y - _heights.x;
        if (height < 0.5f) return glm::vec3(1);
        // The corners of a patch can lie above and below its face.
        const float share = std::clamp((point.y - _heights.x) / height, 0.f, 1.f);
        return glm::mix(glm::vec3(1.1f), glm::vec3(0.72f, 0.55f, 0.45f), share);
    }

    /// Texels that lie inside something take after their neighbours, or their darkness would leak out.
    void FillGaps(Texels& texels, glm::vec3 fallback) const {
        for (int pass = 0; pass < 3; ++pass) {
            // Reading from a copy lets light spread by just one texel a pass; gaps more than three
            // steps from a lit texel get the fallback.
            const Texels before = texels;
            ForEachTexel([&](glm::ivec2 texel) {
                if (before[IndexOf(texel)]) return;
                glm::vec4 sum(0);
                for (const glm::ivec2& step :
                     {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                    const auto& neighbour = before[IndexOf(glm::clamp(texel + step, glm::ivec2(0), Size - 1))];
                    if (neighbour) sum += glm::vec4(*neighbour, 1);
                }
                if (sum.w > 0) texels[IndexOf(texel)] = glm::vec3(sum) / sum.w;
            });
        }
        for (auto& texel : texels) texel = texel.value_or(fallback);
    }

    /// The ends are left alone, so that the light still meets that of the next face.
    void Blur(Texels& texels, int axis) const {
        const Texels before = texels;
        const size_t step = axis == 0 ? 1 : Size.x;
        ForEachTexel([&](glm::ivec2 texel) {
            // This also keeps the reads in range, and leaves an axis of one or two texels as it
            // is.
            if (texel[axis] == 0 || texel[axis] == Size[axis] - 1) return;
            const size_t i = IndexOf(texel);
            texels[i] = *before[i] * 0.5f + (*before[i - step] + *before[i + step]) * 0.25f;
        });
    }

    glm::vec3 _normal, _across, _along, _origin;
    glm::vec2 _extent, _heights;
    bool _glows;
};

/// Places the patches in rows, tallest first, and returns the height that they take.
int Pack(std::vector<Patch>& patches) {
    std::vector<Patch*> order;
    order.reserve(patches.size());
    for (Patch& patch : patches) order.push_back(&patch);
    std::ranges::sort(order, {}, [](const Patch* patch) { return std::pair(-patch->Size.y, patch); });
    glm::ivec2 pen(0);
    int height = 1;
    for (Patch* patch : order) {
        // The first patch of a row is its tallest, so the next row can start at height. Of three
        // patches 200 wide, the third would end at 600 and opens a new row.
        if (pen.x + patch->Size.x > c_width) pen = {0, height};
        patch->Corner = pen;
        pen.x += patch->Size.x;
        height = std::max(height, pen.y + patch->Size.y);
    }
    return height;
}

}  // namespace

ModelKit::Picture BakeLightmap(ModelKit::Mesh& mesh, const Illumination& illumination, Detail detail) {
    std::vector<Patch> patches;
    patches.reserve(mesh.Faces.size());
    for (const Face& face : mesh.Faces) patches.emplace_back(face, detail);
    ModelKit::Picture picture({c_width, Pack(patches)}, {0.25f, 0.25f, 0.25f, 1});
    // Pack sorts pointers and leaves the vector alone, so patch i still belongs to face i.
    for (size_t i = 0; i < patches.size(); ++i) {
        patches[i].Paint(picture, illumination);
        for (ModelKit::Vertex& corner : mesh.Faces[i].Corners) {
            corner.UV = patches[i].Pixel(corner.Position) / glm::vec2(picture.Size());
        }
    }
    return picture;
}

}  // namespace World
