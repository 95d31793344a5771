/*
 * Loads generated figures into the engine and checks that its joints stand where the tool's own
 * sums put them. Models travel as encoded GLB bytes through the headless engine's files, so the
 * encoder and the engine's loader are both tried. For each figure the order is spawn, arm, hold a
 * pose, compare, and then move into the line. A picture of the whole line is saved at the end.
 */
#include "TheCast.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "figures/Skeleton.h"
#include "support/engine/HeadlessEngine.h"
#include "support/engine/Pictures.h"

namespace Figures {
namespace {

using Engine::SceneObject;

class FiguresInEngine : public Testing::EngineTest {
protected:
    Handle<SceneObject> Spawn(const std::string& name, const ModelKit::Model& model) {
        // The file must be added before it can be loaded, and its name without the ending is the
        // one to load it by.
        Headless.AddFiles({{name + ".glb", EncodeGlb(model)}});
        return Engine::Instantiate(*Engine::Resources::LoadTemplate(name));
    }

    void Arm(const Figure& figure, SceneObject& object) {
        // A figure may have an item in either hand, both or neither. Number and joint together
        // give each item its own file name, such as 0013ItemR.
        for (const auto& [item, joint] : {std::pair(figure.RightItem, "ItemR"), std::pair(figure.LeftItem, "ItemL")}) {
            if (item.empty()) continue;
            // Keep::Local leaves the item's own offset as it is, so that it takes its place from
            // the hand joint.
            Spawn(figure.Number() + joint, {.Nodes = {{.Name = item, .Mesh = TheCast().Items.at(item)}}})
                ->SetParent(object.FindDescendant(joint).Get(), Engine::Keep::Local);
        }
    }

    void Hold(SceneObject& object, const ModelKit::Clip& clip, float time) {
        // The clip goes into a file with the bare skeleton, apart from the figure's mesh, and so
        // must find the figure's joints by itself.
        ModelKit::Model file = MakeSkeleton();
        file.Clips = {clip};
        const std::string name = object.Name() + clip.Name;
        Headless.AddFiles({{name + ".glb", EncodeGlb(file)}});
        const auto player = object.AddComponent<Engine::ClipPlayer>();
        player->Clip = Engine::Resources::Require<Engine::Template>(name)->Parts.at(0).Cast<Engine::AnimationClip>();
        EXPECT_EQ(player->Clip->Loops, clip.Loops);
        EXPECT_EQ(player->Clip->Events.size(), clip.Markers.size());
        // At speed 0 the clip stays put when frames run later, and the pose comes from Advance
        // alone.
        player->Speed = 0;
        player->Play();
        player->Advance(time);
    }
};

TEST_F(FiguresInEngine, StrikeThePosesThatTheToolShows) {
    const std::pair<const char*, const char*> lineUp[] = {
        {"0013", "GunSingle"},  {"0014", "CharmMend"},  {"0012", "GuardShield"}, {"0083", "BladeSingle"},
        {"0051", "GuardFists"}, {"0031", "GuardHeavy"}, {"0035", "GuardBlade"},  {"0025", "CharmRally"}};
    // Eight figures 1.3 apart reach from -4.55 to 4.55, which centres the line.
    float x = -4.55f;
    for (const auto& [number, clipName] : lineUp) {
        // The result is used without a check, so the numbers above must exist in the cast.
        const Figure& figure = *std::ranges::find(TheCast().Figures, number, &Figure::Number);
        const ModelKit::Clip& clip = TheCast().FindClip(clipName);
        // The moment of the first marker, or the start for a clip that has none.
        const float time = clip.Markers.empty() ? 0 : clip.Markers[0].Time;
        const Handle<SceneObject> object = Spawn(figure.Id, figure.Model);
        Arm(figure, *object);
        Hold(*object, clip, time);

        // Compared while the object still stands at the origin, since the tool's transforms know
        // nothing of its place in the line.
        const std::vector<glm::mat4> expected = NodeTransforms(figure.Model, &clip, time);
        for (int joint = 0; joint < JointCount; ++joint) {
            const std::string& name = figure.Model.Nodes[joint].Name;
            EXPECT_LT(glm::distance(object->FindDescendant(name)->Position(), glm::vec3(expected[joint][3])), 1e-3)
                << figure.Id << " " << name;
        }
        object->SetPosition({x, 0, 0});
        object->SetEulerAngles({0, x < 0 ? 125 : -125, 0});
        x += 1.3f;
    }

    const auto camera = SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->FieldOfView = 30;
    camera->Background = {0.13f, 0.22f, 0.26f, 1};
    camera->Owner().SetPosition({0, 3, -11.5f});
    camera->Owner().LookAt({0, 1, 0});
    Headless.RunFrame();
    Testing::SavePicture("FiguresInEngine");
}

}  // namespace
}  // namespace Figures
