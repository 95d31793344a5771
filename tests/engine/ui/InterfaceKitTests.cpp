/*
 * Builds screens from markup made of kit templates, photographs them and checks that their labels
 * hold and their buttons can be reached. The markup sits in constants; a test hands one to Show,
 * which puts it on a canvas, and then finds widgets by the names written in the markup or in the
 * templates. The fixture's Photograph lets time pass, saves a picture and fails on broken labels.
 * Window size and shown canvases carry over from step to step within a test, so the order of the
 * steps matters. Two tests build their own markup, one for pressing buttons and one for showing
 * the icons.
 */
#include <gmock/gmock.h>

#include "engine/assets/AssetSource.h"
#include "engine/assets/Resources.h"
#include "support/engine/Pictures.h"
#include "support/engine/Showcase.h"
#include "support/engine/UiTest.h"

namespace Engine {
namespace {

// A full page that puts parts into their less usual states as well: a selected card, a locked one
// without a level, one without a rarity, a tab with its badge on, a skill on cooldown and a button
// that can't be used. An Edit inside a Use changes a named part of that template, so its name has
// to match the template's. The test taps Dismiss and Train by the names given here, while Close
// comes from a template. Repeat puts each word in place of $i, so Shot becomes icons/skills/Shot.
constexpr const char* c_page = R"X(
  <Use template="kit/Page" title="The Watch House">
    <Use template="kit/Currency" into="Tools" icon="icons/currencies/Energy" amount="42/60"/>
    <Use template="kit/Currency" into="Tools" icon="icons/currencies/Cash" amount="12,480"/>
    <Use template="kit/Currency" into="Tools" amount="350" plus="true"/>
    <Row gap="32">
      <Column width="fill" gap="16">
        <Row gap="12">
          <Use template="kit/Tab" text="Everyone" on="true"/>
          <Use template="kit/Tab" text="Enforcer" icon="icons/alignments/1"/>
          <Use template="kit/Tab" text="Elite" icon="icons/alignments/2"><Edit name="Badge" active="true"/></Use>
          <Space width="fill"/>
          <Use template="kit/IconButton" icon="icons/ui/Sort"/>
          <Use template="kit/IconButton" icon="icons/ui/Filter"/>
        </Row>
        <Use template="kit/List" height="fill" cell="240 320" gap="16">
          <Use template="kit/CharacterCard" portrait="Portrait_0023" text="Contessa Vey" rarity="5" alignment="2" class="3" level="24">
            <Edit name="Selection" active="true"/>
          </Use>
          <Use template="kit/CharacterCard" portrait="Portrait_0034" text="Mother Eel" rarity="4" alignment="3" class="4" level="21"/>
          <Use template="kit/CharacterCard" portrait="Portrait_0012" text="Bollard" rarity="3" alignment="1" class="2" level="18"/>
          <Use template="kit/CharacterCard" portrait="Portrait_0110" text="Wrenna" rarity="2" alignment="2" class="4" level="12"/>
          <Use template="kit/CharacterCard" portrait="Portrait_0011" text="Constable Pike" alignment="1" class="1" level="9"/>
          <Use template="kit/CharacterCard" portrait="Portrait_0025" text="Aria" rarity="4" alignment="2" class="5" level="7"/>
          <Use template="kit/CharacterCard" portrait="Portrait_0033" text="Pip Sorrel" rarity="3" alignment="3" class="3" level="1"/>
          <Use template="kit/CharacterCard" portrait="Portrait_0035" text="Nocturne" rarity="5" alignment="3" class="5">
            <Edit name="Locked" active="true"/>
          </Use>
        </Use>
        <Row gap="16">
          <Button name="Dismiss" style="Danger" text="Dismiss"/>
          <Button style="Secondary" text="Memories"/>
          <Button name="Promote" style="Secondary" text="Promote" interactable="false"/>
          <Use template="controls/TextField" width="fill" placeholder="Find an officer"/>
        </Row>
      </Column>
      <Use template="kit/Section" width="640" title="Contessa Vey">
        <Row gap="24">
          <Use template="kit/Avatar" size="144" portrait="Portrait_0023"/>
          <Column width="fill" height="fit" gap="12">
            <Row gap="8">
              <Use template="kit/Chip" text="Elite" icon="icons/alignments/2" color="@alignment2"/>
              <Use template="kit/Chip" text="Marksman" icon="icons/classes/3"/>
            </Row>
            <Label style="Caption" text="Widowed three times, at forty paces."/>
            <Use template="kit/Bar" value="0.64" text="640 / 1,000"/>
          </Column>
        </Row>
        <Column>
          <Use template="kit/Stat" icon="icons/stats/Health" text="Health" value="2,140"/>
          <Use template="kit/Stat" icon="icons/stats/Attack" text="Attack" value="386"/>
          <Use template="kit/Stat" icon="icons/stats/Defence" text="Defence" value="152"/>
        </Column>
        <Row gap="16" align="center" height="fill">
          <Repeat each="Shot Volley Smoke"><Use template="kit/SkillButton" size="128" icon="icons/skills/$i"/></Repeat>
          <Use template="kit/SkillButton" size="128" icon="icons/skills/Flare">
            <Edit name="Cooldown" active="true"/><Edit name="Turns" text="2"/>
          </Use>
        </Row>
        <Row gap="16" align="center">
          <Use template="kit/ItemTile" size="128" icon="icons/memories/Waltz" rarity="5" amount="1"/>
          <Use template="kit/ItemTile" size="128" icon="icons/items/EvolutionElite" rarity="4" amount="12"/>
          <Use template="kit/ItemTile" size="128" icon="icons/items/XpElite" rarity="3" amount="40"/>
          <Use template="kit/ItemTile" size="128" icon="icons/currencies/GachaA" rarity="2" amount="3"/>
        </Row>
        <Use template="kit/PriceButton" name="Train" text="Train" icon="icons/currencies/Cash" price="1,200"/>
      </Use>
    </Row>
  </Use>)X";

// The long texts and the two nested Edits are what this page adds: the first Edit switches the
// Ribbon on, the second reaches the Text below it by the path Ribbon/Text. In the Repeat, $i is
// replaced inside longer strings too, so the second entry reads "Lamplighters No. 2" and "22 of 30
// members", with 2 as its badge's field and charge.
constexpr const char* c_shop = R"X(
  <Use template="kit/Page" title="The Arcade">
    <Row gap="32">
      <Column width="fill" gap="32">
        <Row gap="24" margin="0 16 0 0">
          <Use template="kit/ProductCard" title="Night shift" picture="pictures/shop/Energy2" text="120" price="40"/>
          <Use template="kit/ProductCard" title="Back pay" picture="pictures/shop/Cash3" text="25,000" price="200" color="@green">
            <Edit name="Ribbon" active="true"/><Edit name="Ribbon/Text" text="Best value"/>
          </Use>
          <Use template="kit/ProductCard" title="Sealed casket" picture="pictures/shop/BoxC" text="10 recruits" price="900" color="@rarity4"/>
        </Row>
        <Row gap="32">
          <Use template="kit/Poster" title="The Arcade" picture="pictures/locations/Arcade"/>
          <Use template="kit/Poster" title="The Heights" picture="pictures/locations/Heights"><Edit name="Locked" active="true"/></Use>
        </Row>
      </Column>
      <Column width="736" gap="56">
        <Use template="kit/Section" title="Guilds" height="fill">
          <Repeat each="1 2 3">
            <Use template="kit/Entry" title="Lamplighters No. $i" text="2$i of 30 members">
              <Use template="kit/GuildBadge" before="Texts" size="96" field="$i" charge="$i"/>
              <Button style="Accent" text="Join" minWidth="160"/>
            </Use>
          </Repeat>
          <Row gap="16"><Use template="controls/Slider" width="fill" value="0.6"/><Use template="controls/Toggle" on="true"/></Row>
        </Use>
        <Use template="kit/Speech" speaker="Silas Crake" text="Everything here was loved once. That is included in the price."/>
      </Column>
    </Row>
  </Use>)X";

// The Rays are placed before the Frame of their tile instead of at its end, so they depend on that
// template having a part named Frame. Collect is named because the test taps it.
constexpr const char* c_dialog = R"X(
  <Use template="kit/Dialog" title="Case closed">
    <Label text="The harbour watch thanks you, and asks that you return the pencil." align="center"/>
    <Row gap="24" align="center">
      <Use template="kit/ItemTile" icon="icons/currencies/Cash" rarity="2" amount="2,500"/>
      <Use template="kit/ItemTile" icon="icons/currencies/Gold" rarity="5" amount="50"><Use template="kit/Rays" before="Frame" size="360"/></Use>
      <Use template="kit/ItemTile" icon="icons/currencies/GachaA" rarity="3" amount="1"/>
    </Row>
    <Use template="kit/Checkbox" text="Tell my guild" on="true"/>
    <Row gap="24" align="center">
      <Button style="Secondary" text="Later"/>
      <Button name="Collect" style="Primary" text="Collect"/>
    </Row>
  </Use>)X";

// These parts are anchored straight to the screen with no page around them, so their margins alone
// keep them apart. The list has no items and its Empty part is switched on by hand, which shows
// the icon and text of an empty inbox. The Guild button is both unusable and marked with its Lock,
// as two separate settings.
constexpr const char* c_hud = R"X(
  <Use template="kit/Banner" anchor="top" margin="320 120" text="Victory"/>
  <Use template="kit/Tooltip" anchor="bottom-right" margin="32 240" title="Evidence" text="Found on the streets, and spent on opening new leads."/>
  <Row anchor="bottom-right" margin="32" gap="16">
    <Repeat each="Map Roster Shop"><Use template="kit/HudButton" text="$i" icon="icons/hud/$i"/></Repeat>
    <Use template="kit/HudButton" text="Cases" icon="icons/hud/Cases"><Edit name="Badge" active="true"/></Use>
    <Use template="kit/HudButton" text="Guild" icon="icons/hud/Guild" interactable="false"><Edit name="Lock" active="true"/></Use>
  </Row>
  <Use template="kit/Section" anchor="bottom-left" size="560 620" margin="32" title="Inbox">
    <Use template="kit/List" height="fill" emptyIcon="icons/hud/Inbox" emptyText="No letters. Enjoy it while it lasts."><Edit name="Empty" active="true"/></Use>
    <Row gap="16">
      <Use template="kit/Spinner"/>
      <Button style="Primary" text="Collect all" width="fill" interactable="false"/>
    </Row>
  </Use>)X";

class InterfaceKitTest : public Testing::UiTest {
protected:
    // Lets 0.4 seconds of engine time run before the picture is taken, so it shows the interface
    // after that time and not in its first frame. The labels are checked after the picture is
    // saved, so a failing run leaves a picture to look at, and the name in the message tells which
    // one.
    void Photograph(const std::string& name) {
        Headless.RunFor(0.4f);
        Testing::SavePicture(name);
        EXPECT_THAT(Ui.BrokenLabels(), testing::IsEmpty()) << name;
    }
};

TEST_F(InterfaceKitTest, APageFitsEveryWindowShapeAndADialogCoversIt) {
    Show(c_page);
    // The page is shown once and has to refit itself as the window changes. The first size spells
    // out its type because the loop's list takes its element type from there; the braced ones
    // can't supply it. 1920 x 1080 comes last, so the dialog below is shown at that size.
    for (const glm::ivec2& size : {glm::ivec2(1024, 768), {2560, 1080}, {1920, 1080}}) {
        Screen::SetSize(size);
        // The widest-used picture has a plain name and the others carry their size: 1024 x 768 is
        // saved as kit/Page-1024x768.
        Photograph(size.x == 1920 ? "InterfaceKit" : Format("kit/Page-{0}x{1}", size.x, size.y));
        EXPECT_TRUE(Ui.CanTap("Close") && Ui.CanTap("Train") && Ui.CanTap("Dismiss"));
    }

    // Sort order 1 puts the dialog's canvas over the page. Train could be tapped a moment ago, so
    // its failing now shows that the dialog keeps taps from what lies beneath. Dialog/Close is a
    // path because the page has a Close of its own, and the bare name would not tell them apart.
    Show(c_dialog, "sortOrder='1'");
    Photograph("kit/Dialog");
    EXPECT_TRUE(Ui.CanTap("Collect") && Ui.CanTap("Dialog/Close"));
    EXPECT_FALSE(Ui.CanTap("Train"));
}

// The showcase scene is loaded before the interface is shown, so the picture has a street behind
// the parts and not an empty background.
TEST_F(InterfaceKitTest, HudPartsReadOverAStreet) {
    Testing::LoadShowcase(Headless);
    Show(c_hud);
    Photograph("kit/Hud");
}

TEST_F(InterfaceKitTest, WaresAndEntriesHoldTheirTexts) {
    Show(c_shop);
    Photograph("kit/Shop");
}

TEST_F(InterfaceKitTest, AButtonSinksOnlyWhileItIsHeldAndUsable) {
    Show(
        R"(<Row align="center"><Button name="On" style="Primary"/><Button name="Off" style="Primary" interactable="false"/></Row>)");
    // Runs the same press on both buttons and expects a smaller scale just for the usable one. The
    // release ends the first press before the second button is tried.
    for (const auto& [name, sinks] : {std::pair("On", true), {"Off", false}}) {
        // Looks the button up and reads its scale anew at each call, so one lambda serves for the
        // held and the released state.
        const auto scale = [&] { return Ui.Find(name)->Owner().LocalScale().x; };
        Ui.PressAt(Ui.Find(name)->ScreenRect().Center());
        EXPECT_EQ(scale() < 1, sinks) << name;
        Ui.Release();
        // Compared exactly and with no frame run by the test in between, so the scale has to be
        // back at 1 itself, not merely near it, once Release returns.
        EXPECT_EQ(scale(), 1) << name;
    }
}

TEST_F(InterfaceKitTest, EveryIconShows) {
    std::string icons;
    // Gathers the icons from the assets themselves, so a new picture under icons/ joins the grid
    // with no change here. Sprites are named without their extension: icons/ui/Sort.png becomes
    // icons/ui/Sort. Cutting at the last dot keeps earlier dots in a name, and the .png filter
    // ensures that there is one to find.
    for (const AssetFile& file : Resources::Files(".png")) {
        if (file.Path.starts_with("icons/"))
            icons += Format("<Icon sprite='{0}'/>", file.Path.substr(0, file.Path.rfind('.')));
    }
    // The attributes use single quotes so that the markup can stand in an ordinary string literal
    // without escapes.
    Show("<Grid color='@panel' cell='88 88' gap='8' align='center'>" + icons + "</Grid>");
    Photograph("kit/Icons");
}

}  // namespace
}  // namespace Engine
