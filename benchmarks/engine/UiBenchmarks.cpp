#include "Figure.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "support/engine/HeadlessEngine.h"

namespace {

using namespace Engine;

/// 400 cards of five widgets each, all on the screen at once, under a resting mouse.
struct CrowdedScreen {
    CrowdedScreen() {
        Root = Headless.LoadMarkup(R"(
            <Canvas><Column name="Page" gap="2"><Repeat count="25" as="row"><Row gap="2" height="fill"><Repeat count="16">
              <Row width="fill" color="@raised" cut="4" padding="4 2" gap="4">
                <Image size="24" color="@teal"/>
                <Column width="fill">
                  <Label text="Clue $row.$i" fontSize="14"/>
                  <Button color="@brass" height="8"/>
                </Column>
              </Row>
            </Repeat></Row></Repeat></Column></Canvas>)");
        Input::Feed(MouseMoveEvent{{640, 360}});
        Headless.RunFrames(2);
    }

    Testing::HeadlessEngine Headless{Folders::ReadOnlyData()};
    Handle<SceneObject> Root;
};

void UiIdle(benchmark::State& state) {
    CrowdedScreen screen;
    ReportMilliseconds(state, "ui.idle_ms", [&] { screen.Headless.RunFrame(); });
}
BENCHMARK(UiIdle);

/// Every widget is measured anew and gets another size or place, and the picture is rebuilt.
void UiRelayout(benchmark::State& state) {
    CrowdedScreen screen;
    const auto widgets = screen.Root->GetComponentsInChildren<Widget>();
    const auto page = screen.Root->FindChild("Page")->GetComponent<Widget>();
    ReportMilliseconds(state, "ui.relayout_ms", [&] {
        for (const Handle<Widget>& widget : widgets) widget->InvalidateLayout();
        page->SetPadding(page->Padding() == Edges() ? Edges{40, 20, 40, 20} : Edges());
        screen.Headless.RunFrame();
    });
}
BENCHMARK(UiRelayout);

}  // namespace
