#pragma once

#include <string>

#include "core/List.h"
#include "engine/ui/controls/Control.h"

namespace Engine {

class Button;
class Label;

/// One choice out of a list that opens over the rest of the canvas. Its entries are named "Option 0", "Option 1"...
class Dropdown : public Control {
public:
    static void Describe(TypeBuilder<Dropdown>& type);

    AuthoredHandlers<int> OnChange;
    Event<int> Changed;
    /// Shows the chosen option.
    Handle<Label> Caption;
    /// An inactive widget, copied to show the list. Its first button, which holds a label, is the pattern of the
    /// entries.
    Handle<Widget> Menu;

    const List<std::string>& Options() const { return _options; }
    void AddOption(std::string text);
    void ClearOptions();

    int SelectedIndex() const { return _selected; }
    /// Clamped to the options. Reports a change.
    void SetSelectedIndex(int index);
    void SetSelectedIndexSilently(int index);

    bool IsOpen() const { return static_cast<bool>(_cover); }
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<Button> AddEntries(Widget& menu);
    void PlaceMenu(Widget& menu, const Widget& cover) const;

    List<std::string> _options;
    int _selected = 0;
    /// Holds the open list, and closes it when pressed.
    Handle<SceneObject> _cover;
};

}  // namespace Engine
