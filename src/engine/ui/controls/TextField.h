#pragma once

#include <string>

#include "engine/input/Keyboard.h"
#include "engine/text/TextEditor.h"
#include "engine/ui/controls/Control.h"

namespace Engine {

class Label;

/// One paragraph that the player types. A press begins the edit; Return, Escape (which takes the edit back), Tab or a
/// press elsewhere ends it. What is typed is never markup.
class TextField : public Control, public IDragHandler, public IKeyboardHandler {
public:
    static void Describe(TypeBuilder<TextField>& type);

    AuthoredHandlers<std::string> OnChange;
    AuthoredHandlers<std::string> OnEndEdit;
    Event<const std::string&> Changed;
    Event<const std::string&> EditEnded;

    /// A child that shows the text. The field is one scrolling line unless this label wraps.
    Handle<Label> Display;
    /// A child that is active while there is no text.
    Handle<Widget> Placeholder;
    Color SelectionColor{0.25f, 0.72f, 0.69f, 0.45f};

    std::string Text() const;
    /// Cut to the limit. Reports a change.
    void SetText(const std::string& text);
    void SetTextSilently(const std::string& text);
    /// 0 for none.
    int CharacterLimit() const { return _editor.Limit; }
    void SetCharacterLimit(int limit);

    bool IsEditing() const { return _editing; }
    void BeginEdit();
    void EndEdit();
    /// How the last edit ended: by Return, by Escape, or neither. Already right when the end is reported.
    bool WasSubmitted() const { return _ending == Ending::Submitted; }
    bool WasCancelled() const { return _ending == Ending::Cancelled; }

    float ContentHeight(float width) override;
    bool Arranges() const override { return true; }
    void Arrange() override;
    std::optional<Outline> ChildClip() const override;
    void Draw(Painter& painter) override;
    void DrawAbove(Painter& painter) override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnKey(const KeyEvent& key) override;
    void OnText(const std::string& text) override;
    void OnComposition(const std::string& unfinished) override;
    void OnFocusLost() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Blinks the caret.
    void OnLateUpdate() override;

private:
    enum class Ending { None, Submitted, Cancelled };

    template <class Change>
    void Edit(Change change);
    void EditByKey(const KeyEvent& key);
    void UseClipboard(Key key);
    void Finish(Ending ending);
    void FocusNeighbour(int direction);
    void PlaceCaretAt(Vec2 screenPoint, bool selecting);
    void Show();
    Rect CellAt(const Painter& painter, Vec2 topLeft, float width) const;
    int ShownCaret() const { return _editor.Caret() + static_cast<int>(_composition.size()); }

    TextEditor _editor;
    std::u32string _composition;
    std::string _textBeforeEdit;
    bool _editing = false;
    Ending _ending = Ending::None;
    /// How far the text is moved left and up to keep the caret in sight.
    Vec2 _scroll;
    float _blinkStart = 0;
    bool _caretIsLit = false;
};

}  // namespace Engine
