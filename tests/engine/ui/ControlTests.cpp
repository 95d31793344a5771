/*
 * Drives controls with simulated taps, drags, keys and typed text and checks what they report,
 * show and hold. A case opens markup, whose handlers write to a Ledger on the root, acts through
 * Ui or Input, and then compares the ledger's entries with the exact list expected, so a missing,
 * doubled or misplaced event fails. Positions are in a screen centred on (960, 540) with y growing
 * upwards, and the expected numbers follow from that.
 */
#include <gmock/gmock.h>

#include "core/types/Describe.h"
#include "engine/input/Input.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "support/engine/UiTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;

// Describe registers the three handlers so that markup can name them, as in onClick="Number(7)".
// Flag and Number go through Write, which keeps events of different kinds in one list in the order
// they came.
struct Ledger : Component {
    static void Describe(TypeBuilder<Ledger>& type) { type.Base<Component>().HANDLERS(Write, Flag, Number); }

    void Write(std::string entry) { Entries.push_back(std::move(entry)); }
    void Flag(bool on) { Write(on ? "on" : "off"); }
    void Number(int number) { Write(std::to_string(number)); }

    std::vector<std::string> Entries;
};
REGISTER_TYPE(Ledger);

class ControlTest : public Testing::UiTest {
protected:
    void Open(const std::string& markup) { ledger = Show(markup, R"(with="Ledger")")->GetComponent<Ledger>(); }

    void Write(const std::string& text) {
        // Fed input takes effect when a frame runs, so feeding alone would change nothing yet.
        Input::Feed(TextEvent{text});
        Headless.RunFrame();
    }

    Handle<Ledger> ledger;
};

TEST_F(ControlTest, AButtonRunsItsHandlersInOrderAndOnlyWhileUsable) {
    Open(
        R"X(<Panel name="Group" alpha="1"><Button name="Go" style="Primary" text="Go" onClick="Number(7)"/></Panel>)X");
    const auto button = Ui.Get<Button>("Go");
    button->Clicked.Add([&] { ledger->Write("code"); });
    Ui.Tap("Go");
    button->Clicked.Clear();
    Ui.Hold("Go", 1);
    // The tap gives "7" and then "code". Clear removes only the handler added in code, so the hold
    // adds a single "7" from the markup.
    EXPECT_THAT(ledger->Entries, ElementsAre("7", "code", "7"));

    Ui.PressAt(Ui.Aim("Go"));
    EXPECT_EQ(button->Tint(), button->PressedColor);
    // Switched off while the button is held down: the tint changes at once, and the release that
    // follows is no click. The right button and a tap on a disabled button add nothing either, so
    // the count stays at 3.
    Ui.Get<WidgetGroup>("Group")->SetInteractable(false);
    EXPECT_EQ(button->Tint(), button->DisabledColor);
    Ui.Release();
    Ui.Get<WidgetGroup>("Group")->SetInteractable(true);
    for (const bool pressed : {true, false}) Input::Feed(MouseButtonEvent{Ui.Aim("Go"), MouseButton::Right, pressed});
    Headless.RunFrame();
    button->SetInteractable(false);
    Ui.Tap("Go");
    EXPECT_EQ(ledger->Entries.size(), 3u);
}

TEST_F(ControlTest, AToggleReportsChangesOnly) {
    Open(R"(<Use template="controls/Toggle" on="true" onChange="Flag"/>)");
    EXPECT_TRUE(Ui.IsShown("On") && !Ui.IsShown("Off"));
    // It is on already, so setting it again reports nothing.
    Ui.Get<Toggle>("Toggle")->SetOn(true);
    Ui.Tap("Toggle");
    EXPECT_TRUE(Ui.IsShown("Off") && !Ui.IsShown("On"));
    EXPECT_THAT(ledger->Entries, ElementsAre("off"));
}

TEST_F(ControlTest, ASliderFollowsThePointerWithinItsRange) {
    Open(R"(<Use template="controls/Slider" width="444" value="12" minValue="10" maxValue="20" wholeNumbers="true"/>)");
    const auto slider = Ui.Get<Slider>("Slider");
    std::vector<float> values;
    slider->Changed.Add([&](float value) { values.push_back(value); });
    EXPECT_EQ(slider->Value(), 12);

    Ui.TapAt({960 + 85, 540});
    // The knob travels 400 units for ten whole steps, 40 each, with 15 in the middle. The tap at
    // +85 rounds to 17, and the knob settles two steps from the centre, at +80.
    EXPECT_NEAR(Ui.Find("Knob")->ScreenRect().Center().x, 960 + 80, 0.01);
    EXPECT_FLOAT_EQ(slider->Bar->FillAmount(), 0.7f);
    Ui.PressAt({960 + 85, 540});
    Ui.MoveTo({1900, 0});
    Ui.Release();
    slider->SetMaxValue(15);
    // Pressing again where the value is 17 already adds no entry. Beyond the end the value is held
    // to 20, and lowering the maximum brings it down to 15, which is reported.
    EXPECT_THAT(values, ElementsAre(17, 20, 15));
}

TEST_F(ControlTest, AScrollViewIsDraggedWheeledAndSet) {
    Open(R"X(<Scroll size="400"><Column>
               <Repeat count="14"><Button name="Item $i" height="100" onClick="Number($i)"/></Repeat>
             </Column></Scroll>)X");
    const auto view = Ui.Get<ScrollView>("Scroll");
    EXPECT_EQ(view->VerticalPosition(), 1);
    EXPECT_FALSE(Ui.CanTap("Item 5"));

    Ui.Drag("Item 3", {0, 250});
    Headless.RunFor(1);
    // Fourteen items of 100 in a view of 400 leave 1000 to scroll. Position 1 is the top, so a
    // drag of 250 gives 1 - 0.25.
    EXPECT_NEAR(view->VerticalPosition(), 0.75f, 0.001);
    Ui.ScrollTo("Item 12");
    Ui.Tap("Item 12");
    EXPECT_THAT(ledger->Entries, ElementsAre("12")) << "a drag is no click";

    Ui.Find("Item 14")->SetHeight(Length::Fixed(300));
    view->SetVerticalPosition(0);
    // No frame runs between the new height and this check, so setting the position has to reckon
    // with the new size at once. The view's bottom is 540 - 200 = 340.
    EXPECT_NEAR(Ui.Find("Item 14")->ScreenRect().Y, 340, 0.01) << "the new bottom";
    Ui.Find("Column")->Owner().DestroyChildren();
    Headless.RunFrame();
    EXPECT_NEAR(Ui.Find("Column")->ScreenRect().Y, 340, 0.01);
}

TEST_F(ControlTest, ThrownContentCoastsAndSpringsBack) {
    Open(R"(<Scroll size="400"><Column>
              <Scroll name="Shelf" horizontal="true" height="400"><Panel name="Books" width="2400"/></Scroll>
              <Panel height="400"/>
            </Column></Scroll>)");
    const auto shelf = Ui.Get<ScrollView>("Shelf");
    Ui.PressAt({1100, 540});
    Ui.MoveTo({900, 540}, 4);
    Ui.Release();
    Headless.RunFor(3);
    // The drag itself covers 200 of the 2000 units that can scroll, which is 0.1; anything beyond
    // that is coasting.
    EXPECT_GT(shelf->HorizontalPosition(), 0.2f);

    shelf->SetHorizontalPosition(0);
    Ui.Drag("Shelf", {300, 0});
    // The view's left edge is 960 - 200 = 760, so the content is now pulled past its end. A second
    // later it must rest on that edge.
    EXPECT_GT(Ui.Find("Books")->ScreenRect().X, 780);
    Headless.RunFor(1);
    EXPECT_NEAR(Ui.Find("Books")->ScreenRect().X, 760, 0.01);

    Ui.Drag("Shelf", {0, 100});
    EXPECT_NEAR(Ui.Get<ScrollView>("Scroll")->VerticalPosition(), 0.75f, 0.001)
        << "the outer view takes the other direction";
}

TEST_F(ControlTest, ADropdownOpensOverEverythingAndStaysOnTheScreen) {
    Open(
        R"(<Panel anchor="bottom" height="100" clip="true"><Use template="controls/Dropdown" width="400" onChange="Number"/></Panel>
            <Button name="Other" size="300"/>)");
    const auto dropdown = Ui.Get<Dropdown>("Dropdown");
    for (int i = 0; i < 12; ++i) dropdown->AddOption("Language " + std::to_string(i));
    // The index is held to the last option, 11, and the ledger stays without an entry for it.
    dropdown->SetSelectedIndexSilently(99);
    EXPECT_EQ(Ui.TextOf("Caption"), "Language 11");

    Ui.Tap("Dropdown");
    // The list must escape the clipping panel of height 100 and have the selected option in reach
    // as it opens.
    EXPECT_TRUE(Ui.CanTap("Option 11"));
    EXPECT_FALSE(Ui.CanTap("Other"));
    Ui.ScrollTo("Option 1");
    Ui.Tap("Option 1");
    EXPECT_EQ(Ui.TextOf("Caption"), "Language 1");

    Ui.Tap("Dropdown");
    Ui.TapAt({10, 1000});
    EXPECT_TRUE(Ui.CanTap("Other"));
    EXPECT_THAT(ledger->Entries, ElementsAre("1"));
}

TEST_F(ControlTest, ATextFieldEditsByCharacters) {
    Open(R"(<Use template="controls/TextField" name="Name" placeholder="Name" size="600 88" characterLimit="12"/>)");
    const auto field = Ui.Get<TextField>("Name");
    EXPECT_TRUE(Ui.IsShown("Placeholder"));
    Ui.Type("Name", "Ира\x01 <b>港\n");
    // Three letters, a space, the three characters of the tag and one ideograph make 8. The line
    // break counts as the ninth, which the next Backspace removes, and \x01 is dropped.
    EXPECT_EQ(field->Display->CharacterCount(), 9) << "markup is shown, control characters are not";
    EXPECT_TRUE(TextInput::IsActive() && !Ui.IsShown("Placeholder"));

    Ui.PressKey(Key::Backspace);
    Ui.PressKey(Key::Left, {.Shift = true, .Control = true});
    Ui.PressKey(Key::X, {.Control = true});
    EXPECT_EQ(Clipboard::GetText(), "<b>港");
    Ui.PressKey(Key::Home);
    for (int i = 0; i < 3; ++i) Ui.PressKey(Key::V, {.Control = true});
    // Four characters are left after the cut and the limit is 12, so two pastes of four fit and
    // the third adds nothing.
    EXPECT_EQ(field->Text(), "<b>港<b>港Ира ");

    Ui.PressAt({1200, 540});
    Ui.MoveTo({600, 540});
    Ui.Release();
    Write("e\u0301");
    Input::Feed(CompositionEvent{"ni"});
    Ui.PressKey(Key::Backspace);
    // While a composition is open Backspace does not touch the field's text, and the unfinished
    // "ni" is only shown after it.
    EXPECT_EQ(field->Display->Text(), "e\u0301ni");
    Write("你");
    Ui.PressKey(Key::Left);
    Ui.PressKey(Key::Backspace);
    // One Backspace removes the letter together with its combining accent.
    EXPECT_EQ(field->Text(), "你");
}

TEST_F(ControlTest, AnEditEndsOnceAndSaysHow) {
    Open(
        R"(<Column width="300"><Repeat each="A B"><Use template="controls/TextField" name="$i" onEndEdit="Write"/></Repeat></Column>)");
    const auto field = Ui.Get<TextField>("A");
    Ui.Type("A", "kept");
    Ui.PressKey(Key::Return);
    EXPECT_TRUE(field->WasSubmitted() && !TextInput::IsActive());
    Ui.Type("A", "dropped");
    Ui.PressKey(Key::Escape);
    EXPECT_TRUE(field->WasCancelled());

    Ui.Tap("A");
    Ui.PressKey(Key::Tab);
    Write("a text far longer than its field is wide");
    EXPECT_TRUE(TextInput::IsActive());
    // The column's right edge is 960 + 150 = 1110, less 24 inside the field.
    EXPECT_NEAR(Ui.Find("B/Text")->ScreenRect().Max().x, 1110 - 24, 0.1) << "the caret stays in sight";
    Ui.TapAt({10, 10});
    Write("lost");
    EXPECT_FALSE(field->WasCancelled() || field->WasSubmitted());
    // In order: Return, Escape, which restores and reports the old text, Tab, which moves on to B,
    // and the tap outside that ends B. Text written after that reaches no field.
    EXPECT_THAT(ledger->Entries, ElementsAre("kept", "kept", "kept", "a text far longer than its field is wide"));
}

TEST_F(ControlTest, AWrappingTextFieldScrollsByLines) {
    Open(R"(<Use template="controls/TextField" name="About" wrap="true" size="240 110"/>)");
    Ui.Type("About", "mmmmm mmmmm mmmmm mmmmm");
    EXPECT_NEAR(Ui.Find("Text")->ScreenRect().Y, 485 + 16, 0.1) << "the last line shows";
    for (int i = 0; i < 3; ++i) Ui.PressKey(Key::Up);
    Write("!");
    // Three steps up from the end of the fourth line lead to the end of the first.
    EXPECT_EQ(Ui.Get<TextField>("About")->Text(), "mmmmm! mmmmm mmmmm mmmmm");
    EXPECT_NEAR(Ui.Find("Text")->ScreenRect().Max().y, 595 - 16, 0.1) << "the first line shows";
}

TEST_F(ControlTest, LinksAreFoundOnlyInRichLabels) {
    Open(
        R"(<Label size="400 200" padding="20" align="top-left" fontSize="40" text="&lt;link=Player_1>WWW&lt;/link>WWW&#10;&lt;link=Web>W"/>)");
    const auto label = Ui.Get<Label>("Label");
    EXPECT_EQ(label->LinkAt({800, 595}), std::nullopt);
    label->SetRich(true);
    EXPECT_EQ(label->LinkAt({800, 595}), "Player_1");
    EXPECT_EQ(label->LinkAt({800, 545}), "Web");
    // In turn: the padding left of the link, the plain letters after it, the space right of the
    // second line and the space below the text.
    for (const Vec2& beside : {Vec2(770, 595), Vec2(950, 595), Vec2(950, 545), Vec2(800, 470)})
        EXPECT_EQ(label->LinkAt(beside), std::nullopt);
}

}  // namespace
}  // namespace Engine
