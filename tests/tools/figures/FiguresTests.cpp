/*
 * Measures the generated figures and clips: their meshes, the paths of their joints over time, and
 * how they look in small pictures. Nearly all of it reads the cast that TheCast builds once, so
 * tests must leave that cast unchanged. Clip tests go through JointAt, which poses the bare
 * skeleton without a mesh. Picture tests render without the engine and compare pixels.
 */
#include <gtest/gtest.h>

#include "TheCast.h"
#include "figures/Pictures.h"
#include "figures/Skeleton.h"
#include "modelkit/Rasteriser.h"

namespace Figures {
namespace {

glm::vec3 JointAt(const ModelKit::Clip& clip, float time, int joint) {
    // Column 3 of a transform is its translation, here the joint's place in the figure's space.
    return NodeTransforms(MakeSkeleton(), &clip, time)[joint][3];
}

TEST(Figures, StandOnTheGroundWithinTheTriangleBudget) {
    for (const Figure& figure : TheCast().Figures) {
        const ModelKit::Mesh mesh = TheCast().Posed(figure, "Idle", 0, false);
        // Starts well above the ground, so a figure without faces fails the check below instead of
        // passing it.
        float lowest = 1;
        for (const ModelKit::Face& face : mesh.Faces) {
            for (const ModelKit::Vertex& corner : face.Corners) {
                lowest = std::min(lowest, corner.Position.y);
                // Weights that do not add up to 1 would scale or shift the corner when its joints
                // move it.
                ASSERT_NEAR(glm::dot(corner.Weights, glm::vec4(1)), 1, 1e-5) << figure.Id;
                ASSERT_TRUE(glm::all(glm::greaterThan(corner.Weights, glm::vec4(-1e-6f)))) << figure.Id;
            }
        }
        EXPECT_NEAR(lowest, 0, 0.025) << figure.Id;
        EXPECT_LE(mesh.TriangleCount(), 2200u) << figure.Id;
    }
}

TEST(Figures, ComeOutTheSameEachTime) {
    // A second cast from the same recipes, built apart from the shared one, so that equal bytes
    // prove the building itself repeatable.
    const Cast again(FIGURE_RECIPES);
    EXPECT_TRUE(EncodeGlb(again.Figures[0].Model) == EncodeGlb(TheCast().Figures[0].Model));
    EXPECT_TRUE(Portrait(again, again.Figures[0], 64).EncodePng() ==
                Portrait(TheCast(), TheCast().Figures[0], 64).EncodePng());
}

TEST(Clips, LoopsCloseAndFeetStayAboveTheGround) {
    for (const ModelKit::Clip& clip : TheCast().Clips) {
        // The test on Loops stands in the loop's condition, so a clip that plays once skips this
        // part but still has its feet checked below.
        for (int joint = 0; clip.Loops && joint < JointCount; ++joint) {
            EXPECT_LT(glm::distance(JointAt(clip, 0, joint), JointAt(clip, clip.Length, joint)), 1e-3) << clip.Name;
        }
        // Thirty samples a second, from the start up to but not including the end.
        for (float time = 0; time < clip.Length; time += 1 / 30.f) {
            ASSERT_GT(std::min(JointAt(clip, time, FootR).y, JointAt(clip, time, FootL).y), 0.075f) << clip.Name;
        }
    }
}

TEST(Clips, AttacksWindUpHitAsOftenAsTheySayAndReturnToTheirStance) {
    for (const std::string style : {"Fists", "Blade", "Heavy", "Shield", "Gun", "Charm"}) {
        const ModelKit::Clip& guard = TheCast().FindClip("Guard" + style);
        for (const ModelKit::Clip& clip : TheCast().Clips) {
            // Guard clips begin with "Guard", not with the style, and so are passed over here.
            if (!clip.Name.starts_with(style)) continue;
            SCOPED_TRACE(clip.Name);
            std::vector<ModelKit::Marker> hits = clip.Markers;
            std::erase_if(hits, [](const ModelKit::Marker& marker) { return marker.Name != "HitEvent"; });
            // Stops the test on a wrong count, which also guards front() and back() below against
            // an empty list. GunDouble, for one, needs two hits.
            ASSERT_EQ(hits.size(), clip.Name.ends_with("Multi") ? 3u : clip.Name.ends_with("Double") ? 2u : 1u);
            EXPECT_GT(hits.front().Time, 0.25f);
            EXPECT_LT(hits.back().Time, clip.Length - 0.4f);
            for (int joint : {HandR, HandL, FootR, FootL}) {
                // The guard is the pose that follows, so hands and feet must end where it starts
                // or the figure would jump.
                EXPECT_LT(glm::distance(JointAt(clip, clip.Length, joint), JointAt(guard, 0, joint)), 1e-3);
            }
        }
    }
}

TEST(Clips, PlantedFeetDoNotSlide) {
    for (const char* name : {"Idle", "GuardFists", "GunDouble", "HitBody", "CharmMend"}) {
        const ModelKit::Clip& clip = TheCast().FindClip(name);
        for (float time = 0; time < clip.Length; time += 0.1f) {
            // Measured from the first pose, not from the last sample, so a slow drift adds up and
            // is caught.
            EXPECT_LT(glm::distance(JointAt(clip, time, FootL), JointAt(clip, 0, FootL)), 0.015f) << name;
        }
    }
}

/// The figure as a player sees it across a battle: a few dozen pixels, colour on the ground's.
ModelKit::Picture AtBattleDistance(const Figure& figure) {
    const ModelKit::Mesh mesh = TheCast().Posed(figure, "Idle", 0, false);
    // The picture is 24 pixels wide and 48 high.
    return ModelKit::Render(mesh, ModelKit::Camera::Orbit({0, 0.95f, 0}, -16, 8, 12, 2.1f), {24, 48});
}

float Difference(const ModelKit::Picture& one, const ModelKit::Picture& other) {
    // The mean over all pixels of the summed change in red, green and blue. Black against white
    // counts 3, so about 19 such pixels among the 1152 of a battle picture reach 0.05. Both
    // pictures must have the same size, as the loops follow the first.
    const glm::vec3 ground(0.2f, 0.25f, 0.3f);
    float sum = 0;
    for (int y = 0; y < one.Size().y; ++y) {
        for (int x = 0; x < one.Size().x; ++x) {
            const auto seen = [&](const ModelKit::Picture& picture) {
                const glm::vec4 colour = picture.At({x, y});
                // Blending by alpha makes clear pixels equal in both pictures, whatever colour
                // lies hidden in them.
                return glm::mix(ground, glm::vec3(colour), colour.a);
            };
            const glm::vec3 step = seen(one) - seen(other);
            sum += std::abs(step.r) + std::abs(step.g) + std::abs(step.b);
        }
    }
    return sum / static_cast<float>(one.Size().x * one.Size().y);
}

TEST(Figures, EachCanBeToldFromTheOthersAtBattleDistance) {
    // The closest pair, the investigator's two looks, differs by a hat, hair and build, and comes to about 0.07.
    std::vector<ModelKit::Picture> seen;
    for (const Figure& figure : TheCast().Figures) seen.push_back(AtBattleDistance(figure));
    for (size_t i = 0; i < seen.size(); ++i) {
        // Stopping below i compares each pair once and no figure with itself.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_GT(Difference(seen[i], seen[j]), 0.05f)
                << TheCast().Figures[i].Id << " looks like " << TheCast().Figures[j].Id;
        }
    }
}

TEST(Figures, ContactSheets) {
    // Found from the running program, not the working folder: a program at out/bin/tests writes to
    // out/screens. This needs Linux's /proc.
    const auto screens = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "screens";
    ModelKit::WriteFile(screens / "Figures.png", ContactSheet(TheCast()).EncodePng());
    ModelKit::WriteFile(screens / "FigureClips.png", ClipSheet(TheCast()).EncodePng());
}

TEST(Figures, PortraitsShowAFaceOnAClearBackground) {
    for (const Figure& figure : TheCast().Figures) {
        const ModelKit::Picture portrait = Portrait(TheCast(), figure, 32);
        // A point near the middle must be solid, and one on the left edge fully clear.
        EXPECT_EQ(portrait.At({16, 18}).a, 1) << figure.Id;
        EXPECT_EQ(portrait.At({0, 20}).a, 0) << figure.Id;
    }
}

}  // namespace
}  // namespace Figures
