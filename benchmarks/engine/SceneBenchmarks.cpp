/*
 * Times a frame over 10,000 objects with mixed components and routines, and the instantiation of a
 * template of 200 objects. Both run on a headless engine and share one widget-like component type,
 * which the template refers to by its registered name.
 */
#include "Figure.h"
#include "core/types/Describe.h"
#include "engine/assets/Resources.h"
#include "engine/routines/Routine.h"
#include "engine/scene/AuthoredHandlers.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "support/engine/HeadlessEngine.h"

namespace Engine {
namespace {

/// As much state as a typical widget.
struct Fitting : Component {
    std::string Caption;
    Color Tint;
    Vec2 Size;
    Handle<Fitting> Neighbour;
    AuthoredHandlers<> OnUse;

    void Use() { Caption.clear(); }
    static void Describe(TypeBuilder<Fitting>& type) {
        type.Base<Component>().FIELDS(Caption, Tint, Size, Neighbour, OnUse).HANDLERS(Use);
    }
};
REGISTER_TYPE(Fitting);

struct Drifter : Component {
    void OnUpdate() override { Owner().SetLocalPosition({Time::Now(), 0, 0}); }
};

// Never finishes, so the number of waiting routines stays the same from frame to frame.
Routine Linger(Wait wait) {
    for (;;) co_await wait;
}

void Update(benchmark::State& state) {
    Testing::HeadlessEngine engine;
    const Wait waits[] = {NextFrame(), Seconds(1), RealSeconds(5), Until([] { return false; })};
    Handle<SceneObject> group;
    for (int i = 0; i < 10'000; ++i) {
        // Each hundredth object starts a new group and the next 99 become its children, which
        // makes 100 groups.
        const auto object = i % 100 == 0 ? group = SceneObject::Create("Group") : SceneObject::Create("Member", *group);
        const auto fitting = object->AddComponent<Fitting>();
        if (i % 5 == 1) object->AddComponent<Drifter>();
        // 1,000 routines share the four waits evenly: i = 2, 12, 22 and 32 take waits 0, 1, 2 and
        // 3, and 42 starts over.
        if (i % 10 == 2) fitting->StartRoutine(Linger(waits[i / 10 % 4]));
    }
    engine.RunFrame();
    ReportMilliseconds(state, "engine.update_ms", [&] { engine.RunFrame(); });
}
BENCHMARK(Update);

void InstantiateTemplate(benchmark::State& state) {
    Testing::HeadlessEngine engine;
    // A copy has 1 + 19 * (1 + 9) + 9 = 200 objects: the panel, its rows with their cells, and the
    // loose ones.
    engine.AddFiles({{"Panel.template", R"(<Template><Object with="Fitting">
        <Repeat count="19"><Object name="Row" with="Fitting" neighbour="#Cell1" onUse="Use">
            <Repeat count="9"><Object name="Cell$i" with="Fitting" caption="The caption of a cell" neighbour="#.."/></Repeat>
        </Object></Repeat>
        <Repeat count="9"><Object with="Fitting"/></Repeat>
    </Object></Template>)"}});
    const Handle<SceneObject> panel = Resources::LoadTemplate("Panel");

    double total = 0;
    for ([[maybe_unused]] auto iteration : state) {
        Handle<SceneObject> copy;
        total += MeasureMilliseconds([&] { copy = Instantiate(panel); });
        // Outside the measured call, so that removal adds nothing to the figure and copies do not
        // pile up.
        copy->Destroy();
        engine.RunFrame();
    }
    ReportFigure(state, "engine.instantiate_ms", total / double(state.iterations()), "ms");
}
BENCHMARK(InstantiateTemplate);

}  // namespace
}  // namespace Engine
