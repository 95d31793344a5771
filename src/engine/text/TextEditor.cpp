/*
 * Edits a string of code points by means of a caret and an anchor, the selection being whatever
 * lies between them. Erasing and setting a text both select a range first and then call Insert,
 * the one place where the characters change and where the limit applies.
 */
#include "engine/text/TextEditor.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "engine/text/RichText.h"

namespace Engine {

std::string TextEditor::SelectedText() const {
    return EncodeCharacters(_characters.substr(SelectionBegin(), SelectionEnd() - SelectionBegin()));
}

void TextEditor::SetText(std::string_view text) {
    SelectAll();
    Insert(text);
}

void TextEditor::Insert(std::string_view text) {
    std::u32string added = DecodeCharacters(text);
    std::ranges::replace_if(added, [](char32_t c) { return c == U'\n' || c == U'\t'; }, U' ');
    std::erase_if(added, [](char32_t c) { return u_charType(static_cast<UChar32>(c)) == U_CONTROL_CHAR; });

    const int begin = SelectionBegin();
    _characters.erase(begin, SelectionEnd() - begin);
    const int limit = Limit > 0 ? Limit : static_cast<int>(StyledText::c_maxCharacters);
    // The selection is already gone here, so replacing text frees its room: with a limit of 10 and
    // 8 characters left, 2 of 5 new ones go in. The lower bound of 0 covers a limit set below the
    // present length.
    added = added.substr(0, std::max(limit - Length(), 0));
    _characters.insert(begin, added);
    PlaceCaret(begin + static_cast<int>(added.size()), false);
}

void TextEditor::Erase(int direction, Step step) {
    // Moving the caret alone leaves the anchor behind, which selects the step for Insert to
    // remove.
    if (_caret == _anchor) _caret = Reach(direction, step);
    Insert("");
}

int TextEditor::Reach(int direction, Step step) const {
    const int end = direction < 0 ? 0 : Length();
    if (step == Step::All || _caret == end) return end;

    int at = _caret;
    if (step == Step::Word) {
        const auto blankAhead = [&] {
            // Going left, the character ahead is the one before the position.
            return u_isWhitespace(static_cast<UChar32>(_characters[at + std::min(direction, 0)]));
        };
        while (at != end && blankAhead()) at += direction;
        while (at != end && !blankAhead()) at += direction;
        return at;
    }
    // Marks go with their letter.
    const auto isMark = [&] { return U_GET_GC_MASK(static_cast<UChar32>(_characters[at])) & U_GC_M_MASK; };
    do at += direction;
    while (at != end && isMark());
    return at;
}

void TextEditor::MoveCaret(int direction, Step step, bool selecting) {
    // An arrow key pressed on a selection goes to its edge instead of a step beyond.
    const bool collapses = !selecting && step == Step::Character && _caret != _anchor;
    PlaceCaret(!collapses ? Reach(direction, step) : direction < 0 ? SelectionBegin() : SelectionEnd(), selecting);
}

void TextEditor::PlaceCaret(int position, bool selecting) {
    _caret = std::clamp(position, 0, Length());
    if (!selecting) _anchor = _caret;
}

void TextEditor::SelectAll() {
    _anchor = 0;
    _caret = Length();
}

}  // namespace Engine
