/*
 * Shows a busy interface over a loaded street scene, works it as a player would and checks that it
 * still fits and keeps its colours. One test walks through the whole of it: the panels are shown
 * once, then scrolled, typed into and photographed at three window sizes. After that a dropdown is
 * opened and a dialog laid over it. The steps share one window and one set of widgets, so the
 * later ones start from what the earlier ones left.
 */
#include <gmock/gmock.h>

#include "engine/ui/graphics/Label.h"
#include "support/engine/Pictures.h"
#include "support/engine/Showcase.h"
#include "support/engine/UiTest.h"

namespace Engine {
namespace {

// The numbers in the Repeat serve several ends at once: 13 gives the button "Officer 13", the
// sprite Portrait_0013 and a bar filled to 0.13. A new number therefore needs a portrait to match,
// and the test scrolls to 13 and 35 by name.
constexpr const char* c_panels = R"X(
  <Column name="Roster" style="Frame" anchor="left" width="520" margin="32" padding="36 40" gap="16">
    <Label style="Heading" text="On duty" align="center"/>
    <Image style="Rule"/>
    <Scroll height="fill" padding="0 0 16 0">
      <Column gap="12">
        <Repeat each="11 12 13 14 15 21 22 23 24 25 31 32 33 34 35">
          <Button name="Officer $i" style="Card" padding="16 12">
            <Row gap="16">
              <Image size="96" radius="48" color="@ground" stroke="3" strokeColor="@brass" clip="true">
                <Icon sprite="Portrait_00$i"/>
              </Image>
              <Column width="fill" gap="4" height="fit">
                <Label text="Constable No. $i" bold="true" wrap="false"/>
                <Label style="Caption" text="Canal Street beat"/>
                <Image height="10" color="@ground"><Image color="@teal" fillAmount="0.$i"/></Image>
              </Column>
            </Row>
          </Button>
        </Repeat>
      </Column>
    </Scroll>
  </Column>

  <Column name="Wire" style="Frame" anchor="right" width="600" margin="32" padding="40" gap="16">
    <Label style="Heading" text="Harbour wire" align="center"/>
    <Image style="Rule"/>
    <Label name="Messages" rich="true" fontSize="28" height="fill" align="top-left"/>
    <Row gap="16">
      <Use template="controls/Slider" width="fill" value="0.6"/>
      <Use template="controls/Toggle" on="true"/>
    </Row>
    <Use template="controls/Dropdown" options="English Русский 中文 日本語 한국어"/>
    <Use template="controls/TextField" name="Reply" placeholder="Write a reply"/>
    <Row gap="16">
      <Button style="Secondary" text="Later" width="fill" interactable="false"/>
      <Button style="Primary" text="Send" width="fill"/>
    </Row>
  </Column>

  <Label style="Title" text="Velmora" anchor="top" margin="48" outlineWidth="0.3" outlineColor="@ground"/>)X";

// Mixes nested tags, quoted and unquoted tag values and five languages in one rich label, one
// message to a line. The first two literals join into a single message, as the line breaks come
// from the \n alone.
constexpr const char* c_messages =
    "<indent=4%><b><color=\"yellow\"><link=\"Player_1\">Pike</link></b></color></indent> The <i>last tram</i> left "
    "without its <link=\"Character_2\"><u>driver</u></link>. <alpha=#80>(2 min ago)</alpha>\n"
    "<b><color=blue>Ира</color></b> Последний трамвай ушёл без водителя.\n"
    "<b><color=green>林</color></b> 末班电车开走了，车上没有司机。\n"
    "<b><color=purple>はる</color></b> 終電は運転手なしで出発しました。\n"
    "<b><color=red>민수</color></b> 막차가 운전사 없이 떠났습니다.";

// The scrim is written before the dialog, so it lies behind the dialog and over the panels. Burn
// has a Cyrillic text between two Latin ones, so both scripts share a row of buttons.
constexpr const char* c_dialog = R"X(
  <Image style="Scrim"/>
  <Column name="Dialog" style="Frame" anchor="center" width="880" gap="32">
    <Label style="Title" text="Close the case?"/>
    <Image style="Rule"/>
    <Label text="Once the verdict is filed, nobody at the harbour watch will admit to having a copy." align="center"/>
    <Row gap="24" align="center">
      <Button name="No" style="Secondary" text="Not yet"/>
      <Button name="Burn" style="Danger" text="Сжечь"/>
      <Button name="Yes" style="Primary" text="File it"/>
    </Row>
  </Column>)X";

using InterfaceShowcaseTest = Testing::UiTest;

TEST_F(InterfaceShowcaseTest, WorksAndFitsOverTheStreetAtEveryWindowShape) {
    Testing::LoadShowcase(Headless);
    Show(c_panels);
    // Set from code, so the tags, quotes and line breaks need no escaping for the markup.
    Ui.Get<Label>("Messages")->SetText(c_messages);

    for (const glm::ivec2& size : {glm::ivec2(1280, 720), {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(size);
        // Goes to the last officer and then back up to an early one, so the list is scrolled in
        // both directions before the picture.
        Ui.ScrollTo("Officer 35");
        Ui.ScrollTo("Officer 13");
        Ui.Type("Reply", "On my way, <b>Ира</b>");
        Ui.PressKey(Key::Left, {.Shift = true, .Control = true});
        const Picture picture = Testing::SavePicture(Format("Interface-{0}x{1}", size.x, size.y));

        EXPECT_THAT(Ui.BrokenLabels(), testing::IsEmpty());
        // A point 4% in from the panel's left edge and halfway up. The panel is 600 units wide, so
        // that is 24 units, inside its padding of 40 where no content lies. Halfway up the panel
        // is also the middle of the window, so it makes no difference which end the picture's rows
        // count from.
        const glm::ivec2 padding =
            Ui.Find("Wire")->ScreenRect().Min() + Ui.Find("Wire")->ScreenRect().Size() * Vec2(0.04f, 0.5f);
        EXPECT_LE(Testing::ColorDistance(picture.At(padding.x, padding.y), {0x16, 0x26, 0x2F}), 1)
            << "untouched by the effects";
    }

    Screen::SetSize({1280, 720});
    Ui.Tap("Dropdown");
    Testing::SavePicture("Interface-Dropdown");
    Show(c_dialog);
    Testing::SavePicture("Interface-Dialog");
    EXPECT_THAT(Ui.BrokenLabels(), testing::IsEmpty());
    // Option 1 belongs to the dropdown opened above and must be out of reach once the dialog is
    // shown.
    EXPECT_TRUE(Ui.CanTap("Yes") && !Ui.CanTap("Option 1"));
}

}  // namespace
}  // namespace Engine
