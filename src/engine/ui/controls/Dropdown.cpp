/*
 * Offers a choice from a list that is built when it opens and destroyed when it closes. `Open`
 * puts a cover on the root canvas, holding a button that closes the list and a copy of the menu;
 * `AddEntries` fills that copy and `PlaceMenu` fits it beside the control. A click on an entry
 * closes the list and goes through `SetSelectedIndex`, which reports a change, whereas adding,
 * clearing and enabling use the silent setter.
 */
#include "engine/ui/controls/Dropdown.h"

#include <algorithm>

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/graphics/Label.h"

namespace Engine {

DESCRIBE(Dropdown) {
    type.Base<Control>().Field("Options", &Dropdown::_options).Field("Selected", &Dropdown::_selected);
    type.FIELDS(OnChange).REQUIRED_FIELDS(Caption, Menu);
}

void Dropdown::AddOption(std::string text) {
    _options.Add(std::move(text));
    // The caption may have been empty until now, and the first option to arrive becomes the chosen
    // one.
    SetSelectedIndexSilently(_selected);
}

void Dropdown::ClearOptions() {
    Close();
    _options.clear();
    SetSelectedIndexSilently(0);
}

void Dropdown::SetSelectedIndex(int index) {
    const int before = _selected;
    SetSelectedIndexSilently(index);
    // Compares the clamped index, so asking for 9 when the last of three options is already chosen
    // reports nothing.
    if (const int selected = _selected; selected != before) {
        OnChange.Invoke(*this, selected);
        Changed.Raise(selected);
    }
}

void Dropdown::SetSelectedIndexSilently(int index) {
    // With three options, 7 becomes 2. With none, the upper bound is -1 and the outer `max` makes
    // it 0, hence the separate test for an empty list below.
    _selected = std::max(0, std::min(index, _options.Count() - 1));
    if (Caption) Caption->SetText(_options.empty() ? "" : _options[_selected]);
}

void Dropdown::Open() {
    const Handle<Canvas> canvas = GetWidget().RootCanvas();
    if (IsOpen() || !canvas || _options.empty()) return;

    const Handle<Widget> cover = Widget::Create("DropdownCover", canvas->Owner());
    // Free, so that a part arranging the canvas's children does not place it.
    cover->SetFree(true);
    _cover = &cover->Owner();
    const Handle<Widget> outside = Widget::Create("Outside", *_cover);
    outside->Owner().AddComponent<Button>()->Clicked.Add(this, &Dropdown::Close);

    const Handle<Widget> menu = Instantiate(Menu, _cover.Get());
    menu->Owner().SetActive(true);
    const Handle<Button> chosen = AddEntries(*menu);
    PlaceMenu(*menu, *cover);
    if (const auto scroll = menu->GetComponentInChildren<ScrollView>()) scroll->Reveal(chosen->GetWidget());
}

/// Returns the entry of the chosen option.
Handle<Button> Dropdown::AddEntries(Widget& menu) {
    const Handle<Button> pattern = menu.GetComponentInChildren<Button>();
    Handle<Button> chosen;
    for (int index = 0; index < _options.Count(); ++index) {
        const Handle<Button> entry = Instantiate(pattern, pattern->Owner().Parent());
        entry->Owner().SetName("Option " + std::to_string(index));
        const Handle<Label> label = entry->GetComponentInChildren<Label>();
        label->SetText(_options[index]);
        label->SetBold(index == _selected);
        entry->Clicked.Add(this, [this, index] {
            Close();
            SetSelectedIndex(index);
        });
        if (index == _selected) chosen = entry;
    }
    // Done after the loop, so that the entries are copied from a button that is still active.
    pattern->Owner().SetActive(false);
    return chosen;
}

/// Below the control when there is room, else above it, and in any case on the canvas.
void Dropdown::PlaceMenu(Widget& menu, const Widget& cover) const {
    const auto corners = GetWidget().WorldCorners();
    const Rect field =
        Rect::FromCorners(_cover->InverseTransformPoint(corners[0]), _cover->InverseTransformPoint(corners[2]));
    const Rect screen = cover.LocalRect();
    // Y points up. If the field spans 100 to 140, the menu is 300 high and the screen starts at
    // -540, the menu's bottom is -200. For a field from -400 to -360, -700 would be off the
    // screen, so the menu stands on the field's top edge at -360.
    const float height = std::min(menu.PreferredHeight(field.Width), screen.Height);
    const float bottom =
        field.Y - height >= screen.Y ? field.Y - height : std::min(field.Max().y, screen.Max().y - height);

    menu.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    menu.SetOffsets({field.X, bottom}, {field.Max().x, bottom + height});
}

void Dropdown::Close() {
    // The handle is emptied first, so `IsOpen` is already false during the destruction and a
    // second call does nothing.
    if (const Handle<SceneObject> cover = std::exchange(_cover, {})) cover->Destroy();
}

void Dropdown::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event)) Open();
}

void Dropdown::OnEnable() {
    Control::OnEnable();
    SetSelectedIndexSilently(_selected);
}

void Dropdown::OnDisable() {
    Close();
    Control::OnDisable();
}

}  // namespace Engine
