/*
 * Edits a string in `_editor`, which keeps the characters, caret and selection, and shows it in
 * the `Display` label. Keys, typed text and `SetText` go through `Edit`, which reports a change of
 * characters. A session runs from `BeginEdit`, which takes the keyboard focus, to `OnFocusLost`,
 * which clears its state and reports the end. Unfinished input-method text waits in
 * `_composition`, shown at the caret but not part of `Text`. `Arrange` scrolls the label to keep
 * the caret in view, and the drawing methods subtract the same scroll.
 */
#include "engine/ui/controls/TextField.h"

#include <algorithm>

#include "core/types/Describe.h"
#include "engine/input/Input.h"
#include "engine/platform/TextInput.h"
#include "engine/scene/Host.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/graphics/Painter.h"

namespace Engine {
namespace {

constexpr float c_caretWidth = 3;
constexpr float c_blinkSeconds = 1.1f;

}  // namespace

DESCRIBE(TextField) {
    type.Base<Control>().PROPERTIES(CharacterLimit).Property("Text", &TextField::Text, &TextField::SetTextSilently);
    type.FIELDS(OnChange, OnEndEdit, Placeholder, SelectionColor).REQUIRED_FIELDS(Display);
}

template <class Change>
void TextField::Edit(Change change) {
    const std::u32string before = _editor.Characters();
    change();
    Show();
    // Moving the caret or selecting also comes through here; that needs a new display but is no
    // change of text.
    if (_editor.Characters() == before) return;
    const std::string text = Text();
    OnChange.Invoke(*this, text);
    Changed.Raise(text);
}

std::string TextField::Text() const {
    return EncodeCharacters(_editor.Characters());
}

void TextField::SetText(const std::string& text) {
    if (text != Text()) Edit([&] { _editor.SetText(text); });
}

void TextField::SetTextSilently(const std::string& text) {
    _editor.SetText(text);
    Show();
}

void TextField::SetCharacterLimit(int limit) {
    _editor.Limit = limit;
    // Sets the text anew so that the editor takes it in under the new limit, without a report.
    SetTextSilently(Text());
}

void TextField::Show() {
    if (!IsActiveAndEnabled()) return;
    // The composition goes into a copy: with the caret in the middle of "abcd" and "x" unfinished,
    // the label shows "abxcd" while `Text` stays "abcd".
    const std::u32string shown = std::u32string(_editor.Characters()).insert(_editor.Caret(), _composition);
    Display->SetText(EncodeCharacters(shown));
    if (Placeholder) Placeholder->Owner().SetActive(shown.empty());
    // Restarts the blink, so the caret is lit right after a key or click and stays visible during
    // steady typing.
    _blinkStart = Time::UnscaledNow();
    InvalidateLayout();
}

void TextField::OnEnable() {
    Control::OnEnable();
    // Caret and selection positions are used directly as character positions in the label's
    // layout, so the label must show the characters as typed, without reading markup or cutting
    // the text short.
    Display->SetRich(false);
    Display->SetMinFontSize(0);
    Display->SetEllipsis(false);
    Show();
}

void TextField::OnDisable() {
    EndEdit();
    Control::OnDisable();
}

void TextField::OnLateUpdate() {
    if (_editing && !IsUsable()) EndEdit();
    // Lit for the first 0.66 of every 1.1 seconds. The picture is invalidated only when this
    // flips, not in each frame.
    const bool lit = _editing && Repeat(Time::UnscaledNow() - _blinkStart, c_blinkSeconds) < c_blinkSeconds * 0.6f;
    if (Assign(_caretIsLit, lit)) InvalidatePicture();
}

void TextField::BeginEdit() {
    if (_editing || !IsUsable()) return;
    // Taken before `TextInput::Start`, because a field that loses the focus calls
    // `TextInput::Stop`, which would otherwise end the input just started.
    Keyboard::SetFocus(this);
    _editing = true;
    _ending = Ending::None;
    _textBeforeEdit = Text();
    const Rect area = GetWidget().ScreenRect();
    TextInput::Start({area.Min(), area.Max()});
    Show();
}

void TextField::EndEdit() {
    // Gives up the focus and leaves the rest to `OnFocusLost`, so a session ends the same way when
    // the focus moves elsewhere.
    if (_editing) Keyboard::SetFocus({});
}

void TextField::Finish(Ending ending) {
    _ending = ending;
    // Restored before the session ends, so the end is reported with the old text; if the text had
    // been altered, this counts as a change too.
    if (ending == Ending::Cancelled) SetText(_textBeforeEdit);
    EndEdit();
}

void TextField::OnFocusLost() {
    _editing = false;
    _composition.clear();
    // Placing the caret where it already is, without selecting, drops the selection.
    _editor.PlaceCaret(_editor.Caret(), false);
    TextInput::Stop();
    Show();
    // No handlers run while the field is being destroyed or the host is ending.
    if (IsBeingDestroyed() || Host::IsEnding()) return;
    const std::string text = Text();
    OnEndEdit.Invoke(*this, text);
    EditEnded.Raise(text);
}

void TextField::FocusNeighbour(int direction) {
    auto fields = GetWidget().RootCanvas()->GetComponentsInChildren<TextField>();
    std::erase_if(fields, [](const Handle<TextField>& field) { return !field->IsUsable(); });
    const auto count = std::ssize(fields);
    const auto own = std::find(fields.begin(), fields.end(), this) - fields.begin();
    // Adding the count keeps the index from going negative: from field 0 of 3, a step of -1 gives
    // 2. A lone field keeps the focus.
    if (count > 1) fields[(own + direction + count) % count]->BeginEdit();
}

void TextField::OnKey(const KeyEvent& key) {
    // While an input method composes, the keys are its own.
    if (!_composition.empty()) return;
    if (key.Code == Key::Return) return Finish(Ending::Submitted);
    if (key.Code == Key::Escape) return Finish(Ending::Cancelled);
    if (key.Code == Key::Tab && Keyboard::NavigationEnabled()) return FocusNeighbour(key.Modifiers.Shift ? -1 : 1);
    Edit([&] { EditByKey(key); });
}

void TextField::EditByKey(const KeyEvent& key) {
    using Step = TextEditor::Step;
    const Step step = key.Modifiers.Control ? Step::Word : Step::Character;
    const bool selecting = key.Modifiers.Shift;
    const auto changeLine = [&](float lines) {
        GetWidget().LayOutNow();
        const TextLayout& layout = Display->Layout();
        const Vec2 target = layout.CaretPosition(_editor.Caret()) + Vec2(0, (lines + 0.5f) * layout.LineHeight());
        _editor.PlaceCaret(layout.CaretNear(target), selecting);
    };
    switch (key.Code) {
        case Key::Backspace: return _editor.Erase(-1, step);
        case Key::Delete: return _editor.Erase(1, step);
        case Key::Left: return _editor.MoveCaret(-1, step, selecting);
        case Key::Right: return _editor.MoveCaret(1, step, selecting);
        case Key::Home: return _editor.MoveCaret(-1, Step::All, selecting);
        case Key::End: return _editor.MoveCaret(1, Step::All, selecting);
        case Key::Up: return changeLine(-1);
        case Key::Down: return changeLine(1);
        default:
            // Control together with Alt is left out because AltGr, which types characters on many
            // keyboard layouts, can arrive as that pair.
            if (key.Modifiers.Control && !key.Modifiers.Alt) UseClipboard(key.Code);
    }
}

void TextField::UseClipboard(Key key) {
    if (key == Key::A) _editor.SelectAll();
    if (key == Key::V) _editor.Insert(Clipboard::GetText());
    if (const std::string selected = _editor.SelectedText(); !selected.empty() && (key == Key::C || key == Key::X)) {
        Clipboard::SetText(selected);
        // Inserting nothing over the selection removes it, which completes the cut.
        if (key == Key::X) _editor.Insert("");
    }
}

void TextField::OnText(const std::string& text) {
    // Cleared before the edit is shown, or the label would hold both the finished text and its
    // unfinished form.
    _composition.clear();
    Edit([&] { _editor.Insert(text); });
}

void TextField::OnComposition(const std::string& unfinished) {
    _composition = DecodeCharacters(unfinished);
    Show();
}

void TextField::OnPointerDown(const PointerEvent& event) {
    if (!Accepts(event)) return;
    const bool extends = _editing && Input::KeyHeld(Key::Shift);
    PlaceCaretAt(event.Position, extends);
    BeginEdit();
}

void TextField::OnDrag(const PointerEvent& event) {
    if (_editing && Accepts(event)) PlaceCaretAt(event.Position, true);
}

void TextField::PlaceCaretAt(Vec2 screenPoint, bool selecting) {
    GetWidget().LayOutNow();
    const std::optional<Vec2> local = Display->GetWidget().ScreenToLocal(screenPoint);
    // During a composition the label holds characters that the editor lacks, so a position found
    // in its layout would not fit the editor's text.
    if (!local || !_composition.empty()) return;
    const Rect area = Display->GetWidget().ContentRect();
    // The layout counts y downwards from the top: with the area's top at 100, a pointer at 70
    // becomes 30. The label's rectangle already includes the scroll.
    _editor.PlaceCaret(Display->Layout().CaretNear({local->x - area.X, area.Max().y - local->y}), selecting);
    Show();
}

float TextField::ContentHeight(float width) {
    return Display->ContentHeight(width);
}

void TextField::Arrange() {
    const Rect area = GetWidget().ContentRect();
    if (Placeholder) Placeholder->Place(area);

    const bool wraps = Display->Wrap();
    const Vec2 needed = wraps ? Vec2(0, ContentHeight(area.Width)) : Vec2(Display->ContentWidth(), 0);
    const Vec2 size = glm::max(area.Size(), needed);
    const auto place = [&] {
        Display->GetWidget().Place({area.X - _scroll.x, area.Max().y - size.y + _scroll.y, size.x, size.y});
    };
    // Placed once so that the layout is made at the right size, and again below once the scroll is
    // known.
    place();

    const TextLayout& layout = Display->Layout();
    const Vec2 caret = _editing ? layout.CaretPosition(ShownCaret()) : Vec2(0);
    // The smallest scroll that brings the caret's far edge into view; the caret's own position is
    // the largest. With an area 100 high, lines of 20 and the caret at 140, the scroll must be at
    // least 60. Without editing the caret counts as 0, which takes the text back to its start.
    const Vec2 least = caret + Vec2(0, layout.LineHeight()) - area.Size();
    _scroll = glm::clamp(glm::min(glm::max(_scroll, least), caret), Vec2(0), size - area.Size());
    place();
}

std::optional<Outline> TextField::ChildClip() const {
    return Outline{Edges{-c_caretWidth, 0, -c_caretWidth, 0}.Shrink(GetWidget().ContentRect())};
}

void TextField::Draw(Painter& painter) {
    if (!_editing) return;
    const TextLayout& layout = Display->Layout();
    const bool composing = !_composition.empty();
    const int begin = composing ? _editor.Caret() : _editor.SelectionBegin();
    const int end = composing ? ShownCaret() : _editor.SelectionEnd();
    const Rect window = GetWidget().Padding().Shrink(Rect::FromCorners({}, painter.Size()));

    for (const TextLayout::Line& line : layout.Lines()) {
        for (const TextLayout::Glyph& glyph : std::span(layout.Glyphs()).subspan(line.Begin, line.End - line.Begin)) {
            // The end is exclusive: a selection from 2 to 4 marks characters 2 and 3, and an empty
            // one marks none.
            if (const int at = static_cast<int>(glyph.Character); at < begin || at >= end) continue;
            Rect mark = CellAt(painter, {glyph.X, line.Top}, glyph.Advance);
            // The painter's y points up, so cutting the height leaves a thin line along the foot
            // of the cell, an underline.
            if (composing) mark.Height = c_caretWidth;
            // Clipped by hand, because `ChildClip` confines the children and not what the field
            // itself draws.
            if (mark.Overlaps(window))
                painter.FillRect(mark.Intersection(window), composing ? Display->GetColor() : SelectionColor);
        }
    }
}

void TextField::DrawAbove(Painter& painter) {
    if (!_editing || !_caretIsLit) return;
    const Vec2 top = Display->Layout().CaretPosition(ShownCaret()) - Vec2(c_caretWidth / 2, 0);
    painter.FillRect(CellAt(painter, top, c_caretWidth), Display->GetColor());
}

/// A stretch of a line, from the space of the text's layout to that of the painter.
Rect TextField::CellAt(const Painter& painter, Vec2 topLeft, float width) const {
    const Edges& padding = GetWidget().Padding();
    const Vec2 shown = topLeft - _scroll + Vec2(padding.Left, padding.Top);
    const float height = Display->Layout().LineHeight();
    return {shown.x, painter.Size().y - shown.y - height, width, height};
}

}  // namespace Engine
