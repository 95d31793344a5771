#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// A text being edited, with its caret and selection. Positions count characters.
class TextEditor {
public:
    enum class Step { Character, Word, All };

    /// The most characters that it holds; 0 for as many as a label can show.
    int Limit = 0;

    const std::u32string& Characters() const { return _characters; }
    int Caret() const { return _caret; }
    int SelectionBegin() const { return _caret < _anchor ? _caret : _anchor; }
    int SelectionEnd() const { return _caret < _anchor ? _anchor : _caret; }
    std::string SelectedText() const;

    /// The caret goes to the end.
    void SetText(std::string_view text);
    /// Replaces the selection by as much of the text as fits. Line breaks and tabs become blanks, and other control
    /// characters are left out.
    void Insert(std::string_view text);
    /// Removes the selection or, without one, a step's worth before (-1) or after (+1) the caret.
    void Erase(int direction, Step step);

    void MoveCaret(int direction, Step step, bool selecting);
    void PlaceCaret(int position, bool selecting);
    void SelectAll();

private:
    int Length() const { return static_cast<int>(_characters.size()); }
    int Reach(int direction, Step step) const;

    std::u32string _characters;
    int _caret = 0;
    int _anchor = 0;
};

}  // namespace Engine
