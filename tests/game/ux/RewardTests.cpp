/*
 * Checks how rewards are shown, explained and claimed, from a single tile or card up to the popup
 * that lists several wins. The fixture draws ledger entries from boxes that hold one kind of item,
 * and the tests hand these, or rewards built by hand, to the popup or to widgets loaded from small
 * markup sheets. They then press the widgets and look at the tooltip, the callbacks and whether
 * the entries were consumed. A freshly filled tile is given a frame before it is tapped.
 */
#include "client/media/audio/AudioEventManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "game/assets/CharacterHelpers.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "game/collection/cards/MemoryDetails.h"
#include "game/collection/cards/MemoryPolaroid.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/popups/Tooltip.h"
#include "game/ux/rewards/RewardItem.h"
#include "game/ux/rewards/RewardItemHelper.h"
#include "game/ux/rewards/RewardPopup.h"
#include "model/character/CharacterModel.h"
#include "model/character/memories/MemoryModel.h"
#include "model/content/GachaTables.h"
#include "model/content/ProgressionTables.h"
#include "model/economy/CashierModel.h"
#include "support/game/GameTest.h"

namespace Testing {
namespace {

using namespace Velmora;
using Kestrix::Sdk::Audio::AudioEventManager;
using Model::ItemType;
using ::testing::ElementsAre;

// Lets the tests work with entries that the cashier has drawn, complete with their items, instead
// of imitating them field by field.
class RewardTest : public GameTest {
protected:
    /// An entry of the ledger, from a box that holds nothing but the first row of that kind.
    Shared<Model::RewardEntry> Win(ItemType kind) {
        const auto& rows = Game().Content().Table<Model::GachaBoxList>();
        const auto row = rows.Find([&](const auto& candidate) { return candidate->ItemType == kind; });
        // A copy, so that the row in the table keeps its own ids. The kind must have a row in the
        // box list, as there is nothing to copy otherwise.
        const auto box = New<Model::GachaBox>(*row);
        box->Id = box->BoxId = Format("Only{0}", kind);
        // The pull below names its box by id alone, so the new row has to be in the content table
        // before the cashier is asked.
        const_cast<Model::GachaBoxList&>(rows).Add(box);

        Shared<Model::RewardEntry> entry;
        // The pull needs the context of a change, so it happens inside one, and the entry is
        // passed out through the captured variable.
        Change([&](auto& context) { entry = Root().Cashier->PullGachabox(context, {.BoxId = box->BoxId}); });
        return entry;
    }
};

TEST_F(RewardTest, ThePopupExplainsAndClaimsEveryEntry) {
    StartPastTutorial();
    const List<Shared<Model::RewardEntry>> entries{Win(ItemType::Currency), Win(ItemType::Character),
                                                   Win(ItemType::Memory), Win(ItemType::XpItem),
                                                   Win(ItemType::EvolutionMaterial)};
    int closings = 0;
    // Five entries share one closing callback, so the count at the end has to be 1 and not 5.
    OpenOnTop<RewardPopup>([&](RewardPopup& rewards) { rewards.Init(entries, [&] { ++closings; }); });
    WaitUntil(IsOpen<RewardPopup>, "RewardPopup");
    EXPECT_FALSE(AudioEventManager::Instance()->IsEventPlaying("Common/UI/UI_Reveal")) << "it opens without a sound";
    const auto popup = Popups().GetFromCache<RewardPopup>();
    const auto widgets = popup->GetComponentInChildren<RewardItemHelper>()->Rewards();
    EXPECT_TRUE(widgets.All([](const auto& widget) { return widget->Owner().FindChild("Body")->IsActiveSelf(); }))
        << "the popup lists what the entries hold as it opens, without revealing them one by one";
    Headless.RunFor(1);
    Picture("RewardPopup");

    Ui.Tap(widgets[2]);
    WaitForPopup<Tooltip>();
    Picture("Tooltip");
    // This first tooltip has to leave by itself within 5 s. The second one, further down, gets
    // only half a second after the claim.
    Headless.RunFor(5);
    EXPECT_FALSE(IsOpen<Tooltip>());

    Ui.Tap(widgets[0]);
    WaitForPopup<Tooltip>();
    // A bubble over this tile must stay on the screen; one unit past the left edge is allowed for
    // rounding.
    EXPECT_GE(Ui.Find("Tooltip/MessageBubble")->ScreenRect().X, -1);
    Ui.Tap("RewardPopup/Claim");
    EXPECT_TRUE(popup->GetComponentInChildren<RewardItemHelper>()->Rewards().empty())
        << "the tiles go before the popup does";
    Headless.RunFor(0.5);
    EXPECT_FALSE(IsOpen<Tooltip>()) << "it goes with what it points at";
    // The claim has to reach the entries of the ledger themselves, not just clear the popup's
    // tiles.
    EXPECT_TRUE(entries.All([](const auto& entry) { return entry->IsConsumed(); }));
    EXPECT_EQ(closings, 1);
}

TEST_F(RewardTest, APressExplainsWhatTheRewardIs) {
    StartPastTutorial();
    Headless.LoadMarkup(R"(<Canvas name="Sheet"><Use template="widgets/RewardItem" name="Prize"/></Canvas>)");
    const auto memory = Win(ItemType::Memory)->Items().front();
    // Builds a reward with a kind, an id and an amount but no item behind it, which is enough
    // where the tooltip comes from a text key alone.
    const auto item = [](ItemType kind, std::string id) {
        auto reward = New<Model::RewardItem>();
        reward->RewardType = kind;
        reward->RewardId = std::move(id);
        reward->RewardAmount = 500;
        return reward;
    };
    // A memory's tooltip is put together from a general text, a blank line, the memory's name with
    // a colon and, on the next line, its description.
    const std::string memoryText = Format("{0}\n\n{1}:\n{2}", Texts().GetText("Tooltip.Reward.Memory"),
                                          Texts().GetMemoryName(memory->MemoryItem->Id),
                                          UXHelpers::GetMemoryDescription(*memory->MemoryItem, false));
    // For a currency the id becomes part of the text key as it stands. "Cash" therefore finds its
    // text, while "cash" finds none and shows the key behind ###. The kind None needs no id at
    // all.
    const struct {
        Shared<Model::RewardItem> Reward;
        std::string Text;
    } cases[]{
        {item(ItemType::Currency, "Cash"), Texts().GetText("Tooltip.Reward.Currency.Cash")},
        {item(ItemType::Currency, "cash"), "###Tooltip.Reward.Currency.cash"},
        {item(ItemType::None, ""), Texts().GetText("Tooltip.Reward.None")},
        {memory, memoryText},
    };
    const auto tile = Ui.Get<UX::Popup::RewardItem>("Sheet/Prize");
    for (const auto& [reward, text] : cases) {
        // One tile serves all the cases, so Init has to replace whatever the reward before it left
        // behind.
        tile->Init(reward);
        Headless.RunFrame();
        Ui.Tap("Sheet/Prize");
        WaitForPopup<Tooltip>();
        EXPECT_EQ(Ui.TextOf("Tooltip/MessageBubble"), text) << text;
        // Waits until the tooltip is really gone, or the next round's wait could be met by the old
        // one and read its text.
        Popups().Close(Popups().GetFromCache<Tooltip>().Get());
        WaitUntil([] { return !IsOpen<Tooltip>(); });
    }
}

TEST_F(RewardTest, AnExperienceItemAnswersAPressOnlyThroughItsCallback) {
    StartPastTutorial();
    Headless.LoadMarkup(R"(<Canvas name="Sheet"><Use template="widgets/RewardItem" name="Prize"/></Canvas>)");
    const auto reward = Win(ItemType::XpItem)->Items().front();
    const auto tile = Ui.Get<UX::Popup::RewardItem>("Sheet/Prize");
    List<UX::Popup::RewardItem*> picked;
    // Taps the tile and allows half a second for a tooltip, which must not come in any of the
    // three rounds. Whether the callback ran shows in the list alone.
    const auto press = [&] {
        Headless.RunFrame();
        Ui.Tap("Sheet/Prize");
        Headless.RunFor(0.5);
        EXPECT_FALSE(IsOpen<Tooltip>());
    };

    tile->Init(reward);
    press();
    tile->Init(reward->XpItemItem, [&](UX::Popup::RewardItem& item) { picked.Add(&item); });
    press();
    // An empty callback must also displace the one from the round before. If that one stayed, the
    // third press would add a second entry to the list.
    tile->Init(reward->XpItemItem, {});
    press();
    EXPECT_THAT(picked, ElementsAre(tile.Get()));
}

TEST_F(RewardTest, AMemoryThatIsYetToBeDrawnIsExplainedToo) {
    StartPastTutorial();
    Headless.LoadMarkup(R"(<Canvas name="Sheet"><Use template="widgets/Rewards" name="Tiles" tile="128"/></Canvas>)");
    // Only the kind is set, with neither an id nor a memory, as nothing has been drawn yet. The
    // tooltip has to manage without a memory to read from.
    const auto preview = New<Model::RewardItem>();
    preview->RewardType = ItemType::Memory;
    const auto tiles = Ui.Get<RewardItemHelper>("Sheet/Tiles");
    tiles->SetRewards({preview});

    Headless.RunFrame();
    Ui.Tap(tiles->Rewards().front());
    WaitForPopup<Tooltip>();
    EXPECT_THAT(Ui.TextOf("Tooltip/MessageBubble"), ::testing::HasSubstr("glass plate"));
}

TEST_F(RewardTest, AMaterialShownForItselfHasNoTooltip) {
    StartPastTutorial();
    Headless.LoadMarkup(R"(<Canvas name="Sheet"><Use template="widgets/RewardItem" name="Material"/></Canvas>)");
    const auto& material = *Game().Content().Table<Model::EvolutionMaterialsList>().front();
    // Filled from a material's id with no reward behind it, unlike the tiles that explain
    // themselves when pressed.
    Ui.Get<UX::Popup::RewardItem>("Sheet/Material")->InitEvolution(material.Id, 3, 2);

    Headless.RunFrame();
    Ui.Tap("Sheet/Material");
    // Gives a tooltip time to appear; checked at once, its absence would prove little.
    Headless.RunFor(0.5);
    EXPECT_FALSE(IsOpen<Tooltip>());
}

TEST_F(RewardTest, CardsAndTilesShowTheirSubjectsAndReportPresses) {
    StartPastTutorial();
    // The Repeat makes one roster card for each word in its list and names it after that word,
    // which is where paths such as Sheet/Own and Sheet/Raid come from.
    Headless.LoadMarkup(R"(
        <Canvas name="Sheet"><Column color="@ground" padding="40" gap="32" align="top-left">
          <Row gap="24">
            <Repeat each="Own Away Friend Enemy Raid"><Use template="cards/CharacterRosterItem" name="$i"/></Repeat>
            <Use template="cards/MemoryPolaroid" name="Slot" slotType="RecentA"/>
          </Row>
          <Row gap="48">
            <Use template="cards/MemoryDetails" name="Details"/>
            <Column gap="24"><Use template="widgets/Wallet"/><Use template="widgets/Rewards" name="Tiles" tile="128"/></Column>
          </Row>
        </Column></Canvas>)");
    const auto card = [&](const std::string& name) { return Ui.Get<CharacterRosterItem>("Sheet/" + name); };
    List<std::string> presses;
    // Makes a handler that notes its label and the id it is called with. The label is copied into
    // the handler, because the handler outlives this call, while the list is shared by all of
    // them.
    const auto note = [&](std::string what) {
        return [&, what](int64_t id, CharacterRosterItem&) { presses.Add(Format("{0} {1}", what, id)); };
    };

    const auto bollard = GiveCharacter("0012_Character_Bollard", 14, 3);
    card("Own")->Init(bollard, note("tap"), note("hold"));
    card("Own")->SetBonus(15);
    card("Own")->SetSelected(true);
    card("Away")->Init(bollard, note("away"), {}, true);
    card("Friend")->InitAsFriend("0015_Character_MagistrateOkoro", note("friend"), 4, 30, 5, "Quill");
    card("Enemy")->InitAsEnemy("0052_Character_Smuggler", 3);
    card("Raid")->InitAsHVTEnemy("0063_Character_CommodoreThole", 4, 22, true);
    // The slot holds no memory but knows its type from the markup, so a press on it is noted as
    // "RecentA".
    Ui.Get<MemoryPolaroid>("Sheet/Slot")->Init({}, {}, [&](auto slot) { presses.Add(ToText(slot)); });

    const auto memory = Win(ItemType::Memory)->Items().front();
    memory->MemoryItem->Level = 3;
    Ui.Get<MemoryDetails>("Sheet/Details")->Init(memory->MemoryItem, {}, [&] { presses.Add("assign"); }, {});
    // The order fixes the indexes used below: 0 is the memory, 1 the character, 2 the currency, 3
    // the experience item, 4 the material and 5 the intel.
    List<Shared<Model::RewardItem>> items{memory};
    for (const auto kind :
         {ItemType::Character, ItemType::Currency, ItemType::XpItem, ItemType::EvolutionMaterial, ItemType::Intel}) {
        items.Add(Win(kind)->Items().front());
    }
    const auto tiles = Ui.Get<RewardItemHelper>("Sheet/Tiles");
    tiles->SetRewards(items);
    Picture("Cards");
    // Characters and memories are their cards, even on a small tile, and only a currency's look has a name.
    const auto shown = [&](int i, const char* child) {
        return Ui.IsShown(tiles->Rewards()[i]->Owner().FindChild(child));
    };
    EXPECT_TRUE(tiles->Rewards()[0]->GetComponentInChildren<MemoryPolaroid>());
    EXPECT_TRUE(tiles->Rewards()[1]->GetComponentInChildren<CharacterRosterItem>());
    // The character at 1 hides the plain tile behind its card. The currency at 2 and the intel at
    // 5 show a name, the experience item at 3 and the material at 4 do not.
    EXPECT_TRUE(!shown(1, "Body/Tile") && shown(2, "Body/Tile/RewardName") && !shown(3, "Body/Tile/RewardName") &&
                !shown(4, "Body/Tile/RewardName") && shown(5, "Body/Tile/RewardName"));
    // The portrait goes by the digits at the head of the character's id: 0012_Character_Bollard
    // gives Portrait_0012.
    EXPECT_EQ(Ui.Get<Engine::Image>("Sheet/Own/Portrait")->GetSprite()->Name(), "Portrait_0012");
    // A friend's card names both the character and its owner.
    EXPECT_EQ(Ui.TextOf("Sheet/Friend/PlayerNameText"), "Quill");
    EXPECT_TRUE(Ui.IsShown("Sheet/Friend/Name"));
    EXPECT_EQ(Ui.TextOf("Sheet/Friend/Name"),
              Texts().GetCharacterName(CharacterHelpers::GetCharacterVisualId("0015_Character_MagistrateOkoro")));

    Ui.Tap("Sheet/Own");
    // Comes after a tap on the same card and must be noted as a hold only, without a second tap in
    // the list.
    Ui.Hold("Sheet/Own", 0.6);
    // This card shows the same character and was given a handler too, yet no "away" is expected in
    // the list: it takes the press without reporting it.
    Ui.TapAt(Ui.Find("Sheet/Away")->ScreenRect().Center());
    for (const char* name : {"Sheet/Friend", "Sheet/Slot", "Sheet/AssignButton"}) Ui.Tap(name);
    EXPECT_THAT(presses, ElementsAre(Format("tap {0}", bollard->RefId), Format("hold {0}", bollard->RefId), "friend 4",
                                     "RecentA", "assign"));
    // The details were given an action for assigning and none for removing, so only the first has
    // a button to show.
    EXPECT_FALSE(Ui.IsShown("Sheet/RemoveButton"));
    // Tapped afresh, so that the sound is looked for right after a press on the slot and not after
    // those that came before.
    Ui.Tap("Sheet/Slot");
    EXPECT_TRUE(AudioEventManager::Instance()->IsEventPlaying("Common/UI/UI_SelectObject"));

    // One after another, and to the end even when they are destroyed on the way.
    bool revealed = false;
    tiles->ShowRevealAnimation([&] { revealed = true; });
    // Stops in the middle of the reveal, when the tile at index 1 is out and the one at index 2 is
    // still to come.
    Headless.RunFor(0.15);
    // Reads the tiles from the helper each time, so it may only be called before the helper's
    // object is destroyed below.
    const auto isShown = [&](int i) { return tiles->Rewards()[i]->Owner().FindChild("Body")->IsActiveSelf(); };
    EXPECT_TRUE(isShown(1) && !isShown(2));
    // Whoever waits for the reveal must still hear of its end, although the tiles are gone by
    // then.
    tiles->Owner().Destroy();
    Headless.RunFor(0.3);
    EXPECT_TRUE(revealed);
}

}  // namespace

}  // namespace Testing
