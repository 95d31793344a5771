#include <GLES3/gl3.h>
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <functional>
#include <limits>
#include <map>

#include "client/media/audio/AudioEventManager.h"
#include "core/ScopeExit.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Maths.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/probes/ButtonAnalytics.h"
#include "game/collection/Funds.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "game/collection/memories/MemoryEditingPopup.h"
#include "game/collection/roster/CharacterPopup.h"
#include "game/collection/roster/CharacterRosterPopup.h"
#include "game/collection/roster/CharacterRotator.h"
#include "game/collection/roster/CharacterStand.h"
#include "game/collection/roster/ScrapConfirmationPopup.h"
#include "game/collection/roster/tabs/RosterStatsTab.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/popups/ConfirmationPopup.h"
#include "game/ux/popups/NotificationPopup.h"
#include "game/ux/rewards/RewardItem.h"
#include "game/ux/widgets/TextLinks.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"
#include "model/character/memories/MemoryModel.h"
#include "model/character/stats/CharacterStats.h"
#include "model/character/stats/StatList.h"
#include "model/content/CharacterTables.h"
#include "model/content/MemoryTables.h"
#include "model/economy/CashierModel.h"
#include "support/engine/Pictures.h"
#include "support/game/GameTest.h"

namespace Velmora {
namespace {

using namespace Model;
using testing::HasSubstr;

constexpr const char* c_aria = "0025_Character_Aria";

class RosterScreens : public Testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        StartPastTutorial();
        // The rarest, and so the one selected at first.
        Aria = GiveCharacter(c_aria, 1, 4);
    }

    void OpenRoster(const std::string& tab = {}) {
        Ui.WaitFor("StreetHUD/RosterButton");
        Ui.Tap("StreetHUD/RosterButton");
        Roster = WaitForPopup<CharacterRosterPopup>();
        if (!tab.empty()) Ui.Tap("CharacterRosterPopup/" + tab);
    }

    Engine::SceneObject& Child(const std::string& parent, int index) {
        return *Ui.Find(parent)->Owner().Children().at(index);
    }
    int CountIn(const std::string& parent) { return int(Ui.Find(parent)->Owner().Children().size()); }
    bool IsOn(const std::string& button) { return Ui.Get<Engine::Button>(button)->Interactable(); }
    static Engine::SceneObject& StandOf(const PopupBase& popup) {
        return popup.Owner().GetComponentInChildren<CharacterStand>(Engine::Inactive::Include)->Owner();
    }

    template <class T>
    void Answer(const std::string& button) {
        Ui.Tap(WaitForPopup<T>()->Owner().Name() + "/" + button);
        Headless.RunFor(0.4);
    }

    static int32_t Cash() { return Funds::Owned(CurrencyType::Cash); }
    static void SetCash(int32_t amount) {
        Root().Cashier->DebugSet(CurrencyType::Cash, Game().Pipeline->Time(), amount);
    }

    void GiveXpItems(const std::string& id, int count) {
        Change([&](ModelCommandContext& context) {
            for (int i = 0; i < count; ++i) {
                const auto item = context.ModelService.Create<XpItemModel>();
                item->Id = id;
                Root().XpItemInventoryDynamic->AddItem(item);
            }
        });
    }

    void GiveMaterial(const std::string& id, int32_t rarity, int32_t amount) {
        Change([&](ModelCommandContext& context) {
            const auto material = context.ModelService.Create<EvolutionMaterialModel>();
            material->Id = id;
            material->Rarity = rarity;
            material->Amount = amount;
            Root().EvolutionMaterialsDynamic->Add(material);
        });
    }

    Shared<MemoryModel> GiveMemory(const std::string& id, MemorySlotType slot, int32_t level = 1) {
        Shared<MemoryModel> memory;
        Change([&](ModelCommandContext& context) {
            memory = context.ModelService.Create<MemoryModel>();
            memory->Init(id, level, 3, context);
            memory->Slot = slot;
            Root().MemoryInventoryDynamic->AddItem(memory);
        });
        return memory;
    }

    void TapFirstMemory() {
        Ui.Tap(*Child("MemoriesView/Memories/Items", 0).GetComponentInChildren<Engine::Button>());
        Headless.RunFor(0.4);
    }

    void AssignFirstMemory() {
        TapFirstMemory();
        Ui.Tap("ShelfDetails/AssignButton");
        Answer<ConfirmationPopup>("Yes");
    }

public:
    Shared<CharacterModel> Aria;
    Handle<CharacterRosterPopup> Roster;
};

TEST_F(RosterScreens, IsBrowsedInOrderWithOneFigureOnTheStage) {
    for (int i = 0; i < 12; ++i) GiveCharacter("0032_Character_Kettle", 1, 1);
    OpenRoster();
    Picture("CharacterRosterPopup");
    // The first tab shows a character's figures: "Profile" is the word of the player's own record.
    EXPECT_NE(Ui.TextOf("StatsTab"), Texts().GetText("LOC_UI_BUTTON_PROFILE"));
    EXPECT_NE(Ui.TextOf("CharacterRosterPopup/Page/Title"), Texts().GetText("LOC_UI_BUTTON_PROFILE"));
    EXPECT_EQ(CountIn("Roster/Items"), 18);
    EXPECT_EQ(Ui.TextOf("CharacterRosterPopup/NameText"), Texts().GetCharacterName(c_aria));
    EXPECT_EQ(Ui.TextOf("StatsView/LevelText"), "1/20");
    EXPECT_FALSE(Ui.IsShown("StatsView/XpBar/Value")) << "the bar alone tells the way to the next level";
    EXPECT_EQ(Ui.TextOf("Stat_Critical/Value"), "10.0%");
    const int32_t alignment = Aria->StatsModel->Stats->CharacterClass.FinalValue().ToInt32();
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Ui.IsShown(Format("StatsView/Alignment{0}", i)), i == alignment) << i;

    // The stats' arrows show which way the page goes on: at its top only down, whether or not it is taller than its
    // view.
    const auto arrows = [&](std::optional<float> position = {}) {
        if (position) Ui.Get<Engine::ScrollView>("StatsScroll")->SetVerticalPosition(*position);
        Headless.RunFrame();
        return std::pair(Ui.IsShown("StatsUpArrow"), Ui.IsShown("StatsDownArrow"));
    };
    for (const char* text : {"CharacterBioText", "CharacterDescriptionText"}) Ui.Get<Engine::Label>(text)->SetText("");
    EXPECT_EQ(arrows(), std::pair(false, true));
    Ui.Get<Engine::Label>("CharacterBioText")->SetText(std::string(40, '\n'));
    EXPECT_EQ(arrows(0.5f), std::pair(true, true));
    EXPECT_EQ(arrows(0), std::pair(true, false));
    EXPECT_EQ(arrows(1), std::pair(false, true));

    Ui.Drag("Turntable", {100, 0});
    EXPECT_LT(StandOf(*Roster).Forward().z, -0.3f);
    EXPECT_GT(StandOf(*Roster).Forward().x, 0.5f);

    // Of two equals the newer comes first. The first figure is still loading when the second is asked for.
    Child("Roster/Items", 2).GetComponent<Engine::Button>()->Click();
    Ui.Tap(Child("Roster/Items", 1));
    Headless.RunFor(1);
    EXPECT_EQ(Ui.TextOf("CharacterRosterPopup/NameText"), Texts().GetCharacterName("0033_Character_PipSorrel"));
    ASSERT_EQ(StandOf(*Roster).Children().size(), 1u);
    EXPECT_THAT(StandOf(*Roster).Children()[0]->Name(), HasSubstr("0033"));
    EXPECT_NEAR(StandOf(*Roster).Forward().z, -1, 0.01);
    // The turntable comes to rest once the figure stands, however it was turned while the figure loaded.
    Child("Roster/Items", 17).GetComponent<Engine::Button>()->Click();
    Roster->Owner().GetComponentInChildren<CharacterRotator>()->SetRotation(40);
    Headless.RunFor(1);
    EXPECT_THAT(StandOf(*Roster).Children().at(0)->Name(), HasSubstr("0032"));
    EXPECT_NEAR(StandOf(*Roster).Forward().z, -1, 0.01);
    // Every card is made at once. The cards replaced go at the end of the frame.
    Roster->UpdateRosterVisualisation();
    EXPECT_EQ(CountIn("Roster/Items"), 2 * 18);
    Headless.RunFrame();

    // The open tab's name and icon are lit, its frame and icon highlighted and its noise gone; the others' dimmed.
    const auto looks = [&](const std::string& tab) {
        const auto& face = *Ui.Find(tab + "Tab")->Owner().FindDescendant("Face");
        return std::tuple(face.FindDescendant("Caption")->GetComponent<Engine::Label>()->GetColor(),
                          face.FindDescendant("Icon")->GetComponent<Engine::Image>()->GetColor(),
                          Ui.IsShown(tab + "Tab/On"), Ui.IsShown(tab + "Tab/IconHighlight"),
                          Ui.IsShown(tab + "Tab/Noise"));
    };
    const auto lit = looks("Stats");
    EXPECT_EQ(std::get<2>(lit), true);
    EXPECT_EQ(std::get<3>(lit), true);
    EXPECT_EQ(std::get<4>(lit), false);
    // The rarity is the stats' own.
    EXPECT_TRUE(Ui.IsShown("StatsView/RarityStars/Star4"));
    EXPECT_FALSE(Ui.IsShown("StatsView/RarityStars/Star5"));
    // A list with nothing in it shows nothing: no screen says what it shows then.
    for (const std::string tab : {"Upgrade", "Memories", "Evolution", "Skills"}) {
        const auto dimmed = looks(tab);
        EXPECT_NE(std::get<0>(dimmed), std::get<0>(lit));
        EXPECT_NE(std::get<1>(dimmed), std::get<1>(lit));
        EXPECT_EQ(std::tuple(std::get<2>(dimmed), std::get<3>(dimmed), std::get<4>(dimmed)),
                  std::tuple(false, false, true));
        Ui.Tap(tab + "Tab");
        EXPECT_EQ(looks(tab), lit);
        EXPECT_EQ(looks("Stats"), dimmed);
        EXPECT_FALSE(Ui.IsShown("RarityStars/Star1")) << tab;
        for (const char* empty : {"XpItems/Empty", "Materials/Empty"}) EXPECT_FALSE(Ui.IsShown(empty)) << tab;
        Picture("Roster-" + tab + "-Empty");
    }
    EXPECT_FALSE(Ui.IsShown("MemoriesView/Memories/Empty"));
    // Past the tutorial no tab looks locked.
    for (const std::string tab : {"Memories", "Evolution"}) {
        EXPECT_FALSE(Ui.IsShown(tab + "Tab/Locked"));
        EXPECT_TRUE(Ui.IsShown(tab + "Tab/Unlocked"));
    }
    Ui.Tap("CharacterRosterPopup/Close");
    Headless.RunFor(1);
    EXPECT_EQ(StandOf(*Roster).Children().size(), 1u) << "the figure stays until another is chosen";
    // A closed roster makes its cards when it opens again.
    Popups().GetFromCache<CharacterRosterPopup>()->UpdateRosterVisualisation();
    OpenRoster();
    EXPECT_TRUE(Ui.IsShown("StatsView"));
    EXPECT_EQ(Ui.TextOf("CharacterRosterPopup/NameText"), Texts().GetCharacterName(c_aria));
}

TEST_F(RosterScreens, DuringTheTutorialTwoTabsLookLockedAndStillOpen) {
    FTUEManager& tutorial = *FTUEManager::Instance();
    tutorial.SetShouldPlayFTUE(true);
    tutorial.SetRemainingFTUEBattles(1);
    OpenRoster();
    for (const std::string tab : {"Stats", "Upgrade", "Memories", "Evolution", "Skills"}) {
        const bool locked = tab == "Memories" || tab == "Evolution";
        EXPECT_EQ(Ui.IsShown(tab + "Tab/Locked"), locked) << tab;
        EXPECT_EQ(Ui.IsShown(tab + "Tab/Face/Icon"), !locked) << tab;
    }
    Ui.Tap("MemoriesTab");
    EXPECT_TRUE(Ui.IsShown("MemoriesView"));
    Picture("Roster-Tutorial");
    tutorial.SetRemainingFTUEBattles(0);
    tutorial.SetShouldPlayFTUE(false);
}

TEST_F(RosterScreens, EveryCharactersTextsFit) {
    for (const auto& row : Game().Content().Table<CharactersList>()) {
        if (!row->ExcludeFromAllGachas) GiveCharacter(row->Id, 1, 5);
    }
    OpenRoster();
    for (int i = 0; i < CountIn("Roster/Items"); ++i) {
        Child("Roster/Items", i).GetComponent<Engine::Button>()->Click();
        for (const char* tab : {"SkillsTab", "StatsTab"}) {
            Ui.Tap(tab);
            EXPECT_THAT(Ui.BrokenLabels(), testing::IsEmpty()) << Ui.TextOf("CharacterRosterPopup/NameText");
        }
    }
}

TEST_F(RosterScreens, TrainsWithUpToFiveItemsThatCanBePaidFor) {
    GiveXpItems("Xp_Elite1", 7);
    GiveXpItems("Xp_Enforcer3", 2);
    SetCash(130);
    OpenRoster("UpgradeTab");
    EXPECT_FALSE(IsOn("UpgradeView/Upgrade"));

    for (int i = 0; i < 6; ++i) Ui.Tap(Child("XpItems/Items", 0));
    EXPECT_EQ(CountIn("Picked"), 5);
    EXPECT_EQ(Ui.TextOf("UpgradeView/UpgradeCostText"), "Crowns 150");
    EXPECT_EQ(Ui.TextOf("UpgradeView/UpgradeCostCaption"), "Cost") << "the sum is a price, not a balance";
    EXPECT_FALSE(IsOn("UpgradeView/Upgrade"));

    Ui.Tap(Child("Picked", 0));
    Picture("Roster-Upgrade");
    // The crowns went elsewhere after the books were picked: the refusal names the currency by its type.
    SetCash(100);
    Ui.Tap("UpgradeView/Upgrade");
    WaitForPopup<NotificationPopup>();
    EXPECT_EQ(Ui.TextOf("NotificationPopup/Notification"), "This costs 120 Cash, and you have 100.");
    Answer<NotificationPopup>("Ok");
    EXPECT_EQ(CountIn("Picked"), 4) << "the selection stays";

    SetCash(130);
    Ui.Tap("UpgradeView/Upgrade");
    WaitForPopup<NotificationPopup>();
    EXPECT_EQ(Aria->Progression->Level, 3);
    EXPECT_THAT(Ui.TextOf("NotificationPopup/Notification"), HasSubstr("Levels gained: 2"));
    EXPECT_FALSE(Kestrix::Sdk::Audio::AudioEventManager::Instance()->IsEventPlaying("Common/UI/UI_Upgrade"));
    Headless.RunFor(0.5);
    EXPECT_NE(StandOf(*Roster).GetComponentInChildren<CharacterAnimation>()->Animator->CurrentState().Name, "Victory")
        << "the figure stands as it did";
    Answer<NotificationPopup>("Ok");
    // Each currency by its name and the amount held.
    EXPECT_EQ(Ui.TextOf("CharacterRosterPopup/Cash/Amount"), "Crowns 10");
    EXPECT_EQ(
        Ui.TextOf("CharacterRosterPopup/Gold/Amount"),
        Texts().GetCurrencyName(Velmora::Model::CurrencyType::Diamonds) + " " +
            ToText(Root().Cashier->GetCurrencyAmount(Velmora::Model::CurrencyType::Diamonds, Game().Pipeline->Time())));
    EXPECT_EQ(CountIn("XpItems/Items"), 5);
    EXPECT_EQ(CountIn("Picked"), 0);

    Aria->Progression->Level = 20;
    Ui.Tap(Child("Roster/Items", 0));
    Ui.Tap(Child("XpItems/Items", 0));
    EXPECT_EQ(CountIn("Picked"), 0);
    EXPECT_EQ(Ui.TextOf("UpgradeView/UpgradeCostText"), Texts().GetText("LOC_MAX_LEVEL"));
}

TEST_F(RosterScreens, TrainingToTheTopLevelTakesOnlyTheBooksItCanUse) {
    GiveXpItems("Xp_Elite1", 4);
    Aria->Progression->Level = Aria->Progression->GetMaxLevel(Game().Content()) - 1;
    Aria->Progression->CurrentLevelXP = Aria->Progression->XpRequiredForLevel(Game().Content()) - 100;
    OpenRoster("UpgradeTab");
    EXPECT_TRUE(Ui.IsShown("UpgradeView/UpgradeCostIcon"));
    EXPECT_TRUE(Ui.IsShown("UpgradeView/UpgradeCostCaption"));

    // A book gives 60 or more, so the second reaches the top and a third would be lost.
    for (int i = 0; i < 4; ++i) Ui.Tap(Child("XpItems/Items", 0));
    EXPECT_EQ(CountIn("Picked"), 2);
    Ui.Tap("UpgradeView/Upgrade");
    WaitForPopup<NotificationPopup>();
    Picture("Roster-Upgrade-TopLevel");
    EXPECT_TRUE(Aria->Progression->IsAtMaxLevel(Game().Content()));
    EXPECT_EQ(Ui.TextOf("NotificationPopup/Notification"), "Levels gained: 1\nTop level reached");
    Answer<NotificationPopup>("Ok");
    EXPECT_EQ(CountIn("XpItems/Items"), 2);
    EXPECT_EQ(Ui.TextOf("UpgradeView/UpgradeCostText"), Texts().GetText("LOC_MAX_LEVEL"));
    EXPECT_FALSE(Ui.IsShown("UpgradeView/UpgradeCostIcon")) << "no price, so no currency";
    EXPECT_FALSE(Ui.IsShown("UpgradeView/UpgradeCostCaption")) << "nor a cost";
    Picture("Roster-Upgrade-AtTheTop");
}

TEST_F(RosterScreens, PromotesAtTheLevelCapWithTheRightMaterials) {
    Aria->Progression->Level = 20;
    GiveMaterial("Material_Elite", 3, 6);
    GiveMaterial("Material_Glass", 2, 9);
    OpenRoster("EvolutionTab");
    Picture("Roster-Evolution");
    EXPECT_FALSE(IsOn("Evolve"));
    // Its words are the two requirement lines and the button's; the tiles name their materials.
    const int32_t top = Aria->Progression->GetMaxLevel(Game().Content());
    EXPECT_THAT(
        Ui.OwnWords<UX::Popup::RewardItem>(Ui.Find("EvolutionView")->Owner()),
        testing::ElementsAre(Texts().GetText("LOC_UI_EVOLUTION_LEVEL_REQUIREMENT{current}{required}", 20, top),
                             Texts().GetText("LOC_UI_EVOLUTION_SKILL_LEVEL_REQUIREMENT{current}{required}", 5, 5),
                             Texts().GetText("LOC_UI_EVOLVE")));

    GiveMaterial("Material_Glass", 3, 4);
    Ui.Tap(Child("Roster/Items", 0));
    Ui.Tap("Evolve");
    Headless.RunFor(0.5);
    Picture("Roster-Evolution-Top");
    EXPECT_EQ(Aria->Progression->Rarity, 5);
    EXPECT_FALSE(Kestrix::Sdk::Audio::AudioEventManager::Instance()->IsEventPlaying("Common/UI/UI_LevelUp"));
    EXPECT_FALSE(IsOn("Evolve"));
    EXPECT_EQ(CountIn("Required"), 0);
    EXPECT_EQ(CountIn("Materials/Items"), 2) << "the glass of grade 3 is used up";
}

TEST_F(RosterScreens, OpensOnTheLeaderSkillOnlyOnceThatIsUnlocked) {
    OpenRoster("SkillsTab");
    Picture("Roster-Skills");
    EXPECT_TRUE(Ui.IsShown("LeaderSkillLockedContainer"));
    // The tab names the skills; their icons and costs are the character page's.
    EXPECT_FALSE(Ui.IsShown("Skill1/Icon"));
    EXPECT_FALSE(Ui.IsShown("Skill1/Pip0"));
    EXPECT_EQ(Ui.TextOf("SkillInfoTitle"), Texts().GetSkillName("Aria_Cadenza_0129"));
    EXPECT_FALSE(IsOn("Skill3"));
    Ui.Tap("Skill2");
    EXPECT_EQ(Ui.TextOf("SkillInfoTitle"), Texts().GetSkillName("Aria_HighNote_0130"));

    Aria->IsLeaderskillsUnlocked = true;
    Ui.Tap(Child("Roster/Items", 0));
    EXPECT_FALSE(Ui.IsShown("LeaderSkillLockedContainer"));
    EXPECT_EQ(Ui.TextOf("SkillInfoTitle"), Texts().GetSkillName("Leader_Elite_0012"));

    // A skill that the skills table lacks is named and explained as a missing text is, and can be pressed.
    const auto row = Game().Content().Table<CharactersList>().Get(c_aria);
    const auto skills = row->Skills;
    row->Skills = skills.Value() + ",Aria_Unheard";
    Ui.Tap(Child("Roster/Items", 0));
    EXPECT_EQ(Ui.TextOf("Skill3/SkillName"), Texts().GetSkillName("Aria_Unheard"));
    EXPECT_TRUE(IsOn("Skill3"));
    Ui.Tap("Skill3");
    EXPECT_TRUE(Ui.IsShown("SkillInfo"));
    EXPECT_EQ(Ui.TextOf("SkillInfoTitle"), Texts().GetSkillName("Aria_Unheard"));
    EXPECT_EQ(Ui.TextOf("SkillInfoBody"), Texts().GetText("LOC_CHARACTERS_SKILL_DESCRIPTION_Aria_Unheard"));
    row->Skills = skills;
}

TEST_F(RosterScreens, ScrapsOnlyADuplicateThatIsAtHome) {
    const auto twin = GiveCharacter(c_aria, 1, 3);
    twin->IsReserved = true;
    OpenRoster();
    EXPECT_FALSE(IsOn("Scrap")) << "the other copy is of a lower rarity";
    Ui.Tap(Child("Roster/Items", 3));
    EXPECT_FALSE(IsOn("Scrap")) << "it is reserved";

    twin->IsReserved = false;
    Ui.Tap(Child("Roster/Items", 3));
    EXPECT_EQ(Child("Roster/Items", 3).FindDescendant("RarityText")->GetComponent<Engine::Label>()->Text(), "3");
    EXPECT_EQ(Child("Roster/Items", 3).FindDescendant("IdText")->GetComponent<Engine::Label>()->Text(), c_aria);
    Ui.Tap("Scrap");
    WaitForPopup<ScrapConfirmationPopup>();
    EXPECT_EQ(Ui.TextOf("ScrapConfirmationPopup/CharacterInfo"),
              Format("Character\nRarity: 3\nLevel: 1\nName :{0}\n", Texts().GetCharacterName(c_aria)));
    Picture("ScrapConfirmationPopup");
    EXPECT_FALSE(Ui.IsShown("ScrapConfirmationPopup/Card")) << "the question shows the character's texts, no card";
    Answer<ScrapConfirmationPopup>("Cancel");
    EXPECT_TRUE(Root().CharacterInventoryDynamic->Contains(twin));

    Ui.Tap("Scrap");
    Answer<ScrapConfirmationPopup>("Ok");
    EXPECT_FALSE(Root().CharacterInventoryDynamic->Contains(twin));
    EXPECT_EQ(CountIn("Roster/Items"), 6);
    EXPECT_TRUE(Child("Roster/Items", 0).GetComponent<CharacterRosterItem>()->IsSelected());
}

// Only the figure moves on the stage: the set is drawn once and kept while the player looks at the roster itself, and
// the frames look as if it were drawn anew.
TEST_F(RosterScreens, KeepsItsStageSetOnlyWhileItIsOnTop) {
    GiveCharacter(c_aria, 1, 3);
    OpenRoster();
    const auto kept = [this] {
        for (int frame = 0; frame < 3; ++frame) {
            Headless.RunFrame();
            Testing::TakePicture();
        }
        return Engine::Graphics::LastFrame().KeptDrawCalls;
    };
    EXPECT_GT(kept(), 0) << "the roster on top";
    const Engine::Picture overKept = Testing::TakePicture();
    Engine::Graphics::Stop();
    EXPECT_TRUE(std::ranges::equal(Testing::TakePicture().Pixels(), overKept.Pixels()));

    Ui.Tap(Child("Roster/Items", 3));
    Ui.Tap("Scrap");
    WaitForPopup<ScrapConfirmationPopup>();
    EXPECT_EQ(kept(), 0) << "the question over it";
    Answer<ScrapConfirmationPopup>("Cancel");
    EXPECT_GT(kept(), 0) << "the roster on top again";
}

// A frame of the roster as it stands redoes little of the one before. What the stage's camera kept of its set is copied
// onto the frame, and back under the figure only round it; and the renderer's memory for the frame is that of the frame
// before, none of it having gone back to the system in between, to be taken again one page at a time.
TEST_F(RosterScreens, AStillFrameCopiesLittleAndFaultsInNoMemory) {
    OpenRoster();
    Testing::StartGraphics();
    const auto faults = [this](int frames) {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        for (int frame = 0; frame < frames; ++frame) {
            Headless.RunFrame();
            Engine::Graphics::DrawFrame();
            glFinish();
        }
        getrusage(RUSAGE_SELF, &after);
        return after.ru_minflt - before.ru_minflt;
    };
    Headless.RunFor(1);
    faults(3);
    // Of a few runs of frames, in case a load that was still under way finishes in one.
    long fewest = std::numeric_limits<long>::max();
    for (int run = 0; run < 3; ++run) fewest = std::min(fewest, faults(10));
    // The sanitizers bring allocators of their own, which the heap's settings do not reach: the address sanitizer's
    // holds freed memory back and hands out fresh pages instead, and the thread sanitizer's faults some forty thousand
    // pages in these frames.
#if !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)
    EXPECT_LT(fewest, 100);
#endif

    const Engine::Graphics::Statistics frame = Engine::Graphics::LastFrame();
    EXPECT_GT(frame.KeptDrawCalls, 0);
    const int screen = Engine::Screen::Width() * Engine::Screen::Height();
    EXPECT_GE(frame.CopiedPixels, screen);
    EXPECT_LT(frame.CopiedPixels, screen * 5 / 4);
}

// Whatever changes on the roster shows in the very next frame, over the kept set just as if all were drawn anew. The
// clock stands still, so that nothing else changes.
TEST_F(RosterScreens, AChangeShowsInTheNextFrameAsIfAllWereDrawnAnew) {
    for (int i = 0; i < 12; ++i) GiveCharacter("0032_Character_Kettle", 1, 1);
    OpenRoster();
    Headless.RunFor(1);
    const auto same = [](const Engine::Picture& a, const Engine::Picture& b) {
        return std::ranges::equal(a.Pixels(), b.Pixels());
    };
    const Engine::Vec2 card = Ui.Aim(Child("Roster/Items", 1));
    const auto rotator = Roster->Owner().GetComponentInChildren<CharacterRotator>();
    const struct {
        std::string_view Change;
        std::function<void()> Make;
    } changes[] = {
        {"a text", [&] { Ui.Get<Engine::Label>("CharacterRosterPopup/NameText")->SetText("Somebody Else"); }},
        {"a press",
         [&] {
             Engine::Input::Feed(Engine::MouseMoveEvent{card});
             Engine::Input::Feed(Engine::MouseButtonEvent{card, Engine::MouseButton::Left, true});
         }},
        {"a scroll", [&] { Ui.Get<Engine::ScrollView>("Roster/Scroll")->SetVerticalPosition(0.5f); }},
        {"the figure's turn", [&] { rotator->SetRotation(40); }},
    };
    for (const auto& [change, make] : changes) {
        for (int frame = 0; frame < 3; ++frame) {
            Headless.RunFrame(0);
            Testing::TakePicture();
        }
        const Engine::Picture before = Testing::TakePicture();
        make();
        Headless.RunFrame(0);
        const Engine::Picture after = Testing::TakePicture();
        EXPECT_GT(Engine::Graphics::LastFrame().KeptDrawCalls, 0) << change;
        EXPECT_FALSE(same(after, before)) << change;
        Engine::Graphics::Stop();
        EXPECT_TRUE(same(after, Testing::TakePicture())) << change;
    }
}

TEST_F(RosterScreens, MemoriesAreFittedFilteredReplacedAndRemoved) {
    const auto teacup = GiveMemory("Teacup", MemorySlotType::ChildhoodA);
    GiveMemory("Rose", MemorySlotType::RecentB, 3);
    const auto moon = GiveMemory("Moon", MemorySlotType::ChildhoodA);
    for (const char* id : {"Tram", "Rain", "Waltz"}) GiveMemory(id, MemorySlotType::AdolescentB);
    OpenRoster("MemoriesTab");

    AssignFirstMemory();
    EXPECT_FALSE(Ui.IsShown("Set1"));
    TapFirstMemory();
    Ui.Tap("ShelfDetails/AssignButton");
    Ui.Tap(WaitForPopup<ConfirmationPopup>()->Owner().Name() + "/Yes");
    WaitUntil([this] { return Ui.IsShown("Set1"); }, "the complete set");
    EXPECT_EQ(Ui.Find("Set1")->Owner().LocalScale(), Engine::Vec3(1)) << "a complete set shows at its size";
    Headless.RunFor(0.4);
    EXPECT_FALSE(Ui.IsShown("Set2"));
    Picture("Roster-Memories");

    // A card is marked as of its slot type by that type's piece: a slot's free card by its own, a memory's by the
    // memory's.
    const auto pieces = [&](const std::string& card, const std::string& kind) {
        List<std::string> shown;
        for (const auto slot : EnumValues<MemorySlotType>()) {
            if (Ui.IsShown(Format("{0}/{1}/{2}", card, kind, slot))) shown.Add(EnumName(slot));
        }
        return shown;
    };
    EXPECT_EQ(pieces("Slots/AdolescentB/Card", "Free"), List<std::string>{"AdolescentB"});
    EXPECT_EQ(pieces("Slots/RecentB/Card", "Filled"), List<std::string>{"RecentB"});
    EXPECT_FALSE(Ui.IsShown("Slots/RecentB/Card/RarityRoot/Rarity/Star4"));
    EXPECT_TRUE(Ui.IsShown("Slots/RecentB/Card/RarityRoot/Rarity/Star3"));
    EXPECT_FALSE(Ui.IsShown("Slots/AdolescentB/Card/RarityRoot"));
    // Presses are counted by the slot for a character's card, by the memory for a card on the shelf.
    EXPECT_EQ(Ui.Get<UX::ButtonAnalytics>("Slots/RecentB/Card")->AnalyticsId, "Card_5");
    EXPECT_EQ(Child("MemoriesView/Memories/Items", 0).GetComponentInChildren<UX::ButtonAnalytics>()->AnalyticsId,
              Format("Card_{0}", moon->RefId));

    Ui.Tap("Slots/AdolescentB/Card");
    EXPECT_EQ(CountIn("MemoriesView/Memories/Items"), 3);
    EXPECT_FALSE(IsOn("Filter3"));
    Ui.Tap("StatsTab");
    EXPECT_THAT(Ui.TextOf("Stat_Health/Bonus"), testing::StartsWith("+"));
    EXPECT_EQ(Ui.TextOf("Stat_Speed/Bonus"), "");

    // The details of a memory that the character carries and of one on the shelf are panels of their own. A filter
    // closes neither; another tab closes both.
    Ui.Tap("MemoriesTab");
    Ui.Tap("Slots/RecentB/Card");
    EXPECT_EQ(Ui.Find("SlotDetails")->Owner().LocalScale(), Engine::Vec3(1))
        << "the details show at their size at once";
    Headless.RunFor(0.4);
    Ui.Tap("Filter0");
    Ui.Tap(*Child("MemoriesView/Memories/Items", 0).GetComponentInChildren<Engine::Button>());
    EXPECT_EQ(Ui.Find("ShelfDetails")->Owner().LocalScale(), Engine::Vec3(1))
        << "the details show at their size at once";
    Headless.RunFor(0.4);
    Picture("Roster-MemoryDetails");
    EXPECT_TRUE(Ui.IsShown("SlotDetails/RemoveButton"));
    EXPECT_FALSE(Ui.IsShown("SlotDetails/AssignButton"));
    EXPECT_EQ(pieces("SlotDetails", "Pieces"), List<std::string>{"RecentB"});
    EXPECT_TRUE(Ui.IsShown("ShelfDetails/AssignButton"));
    EXPECT_FALSE(Ui.IsShown("ShelfDetails/RemoveButton"));
    EXPECT_EQ(pieces("ShelfDetails", "Pieces"), List<std::string>{"ChildhoodA"});
    Ui.Tap("FilterAll");
    EXPECT_TRUE(Ui.IsShown("SlotDetails"));
    EXPECT_TRUE(Ui.IsShown("ShelfDetails"));
    Ui.Tap("StatsTab");
    Ui.Tap("MemoriesTab");
    EXPECT_FALSE(Ui.IsShown("SlotDetails"));
    EXPECT_FALSE(Ui.IsShown("ShelfDetails"));

    // Escape closes the details that lie on top, and not the roster below them.
    TapFirstMemory();
    Ui.PressKey(Engine::Key::Escape);
    Headless.RunFor(0.4);
    EXPECT_FALSE(Ui.IsShown("ShelfDetails"));
    EXPECT_TRUE(IsOpen<CharacterRosterPopup>());

    // The memory that an assignment replaces goes back to the shelf, and its details with it.
    Ui.Tap("Slots/ChildhoodA/Card");
    TapFirstMemory();
    Ui.Tap("ShelfDetails/AssignButton");
    WaitForPopup<ConfirmationPopup>();
    EXPECT_THAT(Ui.TextOf("ConfirmationPopup/Message"), HasSubstr(Texts().GetMemoryName(teacup->Id)));
    Answer<ConfirmationPopup>("Yes");
    EXPECT_TRUE(Aria->MemoryContainer->HasMemory(*moon));
    EXPECT_FALSE(Ui.IsShown("SlotDetails"));
    EXPECT_FALSE(Ui.IsShown("ShelfDetails"));

    const auto remove = [&](int32_t cash) {
        SetCash(cash);
        Ui.Tap("Slots/ChildhoodA/Card");
        Headless.RunFor(0.4);
        Ui.Tap("SlotDetails/RemoveButton");
        WaitForPopup<ConfirmationPopup>();
        // The tab's question says the price and what the player holds of it.
        const std::string crowns = Texts().GetCurrencyName(Velmora::Model::CurrencyType::Cash);
        EXPECT_EQ(Ui.TextOf("ConfirmationPopup/Message"),
                  Texts().GetText("LOC_MEMORY_REMOVE_TEXT", 30, crowns) + "\n" +
                      Texts().GetText("LOC_UI_YOU_HAVE_AMOUNT_ITEM", cash, crowns));
        Answer<ConfirmationPopup>("Yes");
    };
    remove(29);
    Answer<NotificationPopup>("Ok");
    EXPECT_TRUE(Aria->MemoryContainer->HasMemory(*moon));
    remove(30);
    EXPECT_TRUE(Root().MemoryInventoryDynamic->Contains(moon));
    EXPECT_EQ(Cash(), 0);
    EXPECT_FALSE(Ui.IsShown("SlotDetails"));
}

// Served tables can lack the price of a memory's level and rarity. Its removal is a content error: the press on Remove
// asks nothing and takes nothing, and the tab goes on as before.
TEST_F(RosterScreens, AMemoryThatTheTablesDoNotPriceIsNotOfferedForRemoval) {
    const auto rose = GiveMemory("Rose", MemorySlotType::RecentB);
    GiveMemory("Moon", MemorySlotType::ChildhoodA);
    SetCash(100);
    OpenRoster("MemoriesTab");
    AssignFirstMemory();
    const auto price = Game().Content().Table<MemoryRemovalCostsList>().Find(
        [&](const auto& row) { return row->Level == rose->Level && row->Rarity == rose->Rarity; });
    ASSERT_TRUE(price);
    const ScopeExit restore([&] { price->Level = rose->Level; });
    price->Level = 0;

    Ui.Tap("Slots/RecentB/Card");
    Headless.RunFor(0.4);
    Ui.Tap("SlotDetails/RemoveButton");
    Headless.RunFor(0.4);
    EXPECT_FALSE(IsOpen<ConfirmationPopup>());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("Memory removal definition not found")));
    EXPECT_TRUE(Aria->MemoryContainer->HasMemory(*rose));
    EXPECT_EQ(Cash(), 100);
    EXPECT_TRUE(Ui.IsShown("SlotDetails"));

    // The shelf's memory is still assigned as ever.
    AssignFirstMemory();
    EXPECT_EQ(Aria->MemoryContainer->GetAllMemories().Count(), 2);
}

TEST_F(RosterScreens, AMemoryIsStrengthenedOnceForTwoQuickTaps) {
    const auto rose = GiveMemory("Rose", MemorySlotType::RecentB);
    GiveMemory("Moon", MemorySlotType::RecentA, 10);
    SetCash(200);
    OpenRoster("MemoriesTab");
    AssignFirstMemory();
    Ui.Tap("Slots/RecentB/Card");
    Headless.RunFor(0.4);
    Ui.Tap("SlotDetails/StrengthenButton");
    WaitForPopup<MemoryEditingPopup>();
    Picture("MemoryEditingPopup");
    EXPECT_FALSE(Ui.IsShown("MemoryEditingPopup/MemoryLevelText"));
    // Its rarity beside the card, and its figures as the tables describe them.
    EXPECT_TRUE(Ui.IsShown("MemoryEditingPopup/MemoryRarity/Star3"));
    EXPECT_FALSE(Ui.IsShown("MemoryEditingPopup/MemoryRarity/Star4"));
    EXPECT_EQ(Ui.TextOf("MemoryEditingPopup/MemoryEffectText"), UXHelpers::GetMemoryDescription(*rose, false));
    EXPECT_EQ(Ui.TextOf("MemoryEditingPopup/MemoryUpgradedEffectText"), UXHelpers::GetMemoryDescription(*rose, true));

    Ui.Tap("MemoryEditingPopup/Upgrade");
    Ui.Tap("MemoryEditingPopup/Upgrade");
    EXPECT_FALSE(IsOn("MemoryEditingPopup/Close"));
    Headless.RunFor(2);
    EXPECT_TRUE(Ui.IsShown("UpgradeButtonTextSuccessful"));
    EXPECT_FALSE(Kestrix::Sdk::Audio::AudioEventManager::Instance()->IsEventPlaying("Common/UI/UI_Upgrade"))
        << "the result is shown, not sounded";
    Headless.RunFor(2);
    EXPECT_EQ(rose->Level, 2);
    EXPECT_EQ(Cash(), 120);

    Ui.Tap("MemoryEditingPopup/Upgrade");
    WaitForPopup<NotificationPopup>();
    EXPECT_EQ(Ui.TextOf("NotificationPopup/Notification"), Texts().GetText("LOC_ERROR_NOT_ENOUGH_CURRENCY_TEXT"));
    Answer<NotificationPopup>("Ok");
    EXPECT_EQ(Cash(), 120) << "the next level costs 160";

    Ui.Tap("MemoryEditingPopup/Remove");
    WaitForPopup<ConfirmationPopup>();
    // The memory popup's question says the price alone.
    EXPECT_EQ(
        Ui.TextOf("ConfirmationPopup/Message"),
        Texts().GetText("LOC_MEMORY_REMOVE_TEXT", 60, Texts().GetCurrencyName(Velmora::Model::CurrencyType::Cash)));
    Answer<ConfirmationPopup>("Yes");
    EXPECT_FALSE(IsOpen<MemoryEditingPopup>());
    EXPECT_EQ(CountIn("MemoriesView/Memories/Items"), 2);

    TapFirstMemory();
    Ui.Tap("ShelfDetails/StrengthenButton");
    WaitForPopup<MemoryEditingPopup>();
    Picture("MemoryEditingPopup-Full");
    EXPECT_EQ(Ui.TextOf("MemoryEditingPopup/MemoryLevelText"), "+10");
    EXPECT_FALSE(IsOn("MemoryEditingPopup/Upgrade"));
    EXPECT_FALSE(Ui.IsShown("MemoryEditingPopup/Remove"));
}

TEST_F(RosterScreens, OnlyAWellFormedLinkToAKnownCharacterIsFollowed) {
    OpenRoster();
    const auto label = Ui.Get<Engine::Label>("CharacterRosterPopup/NameText");
    label->SetRich(true);
    label->Owner().AddComponent<RichTextLinker>();
    const auto follow = [&](const std::string& subject) {
        label->SetText("<link=\"Character_" + subject + "\">Somebody</link>");
        Ui.Tap(label);
        Headless.RunFor(0.5);
        return Popups().IsOpen<CharacterPopup>();
    };
    EXPECT_FALSE(follow("9999_Nobody;3"));
    EXPECT_FALSE(follow(c_aria));
    EXPECT_TRUE(follow("0012_Character_Bollard;99"));
}

TEST_F(RosterScreens, ALinkedCharacterHasOneFigureAndNoneOnceClosed) {
    const auto popup = Open<CharacterPopup>([](CharacterPopup& opened) {
        opened.Init("0035_Character_Nocturne", "many");
        opened.Init("0023_Character_ContessaVey", "4");
    });
    Ui.Tap("CharacterPopup/Skill2");
    Picture("CharacterPopup");
    EXPECT_EQ(StandOf(*popup).Children().size(), 1u);
    EXPECT_TRUE(Ui.IsShown("CharacterPopup/Star4"));
    EXPECT_FALSE(Ui.IsShown("CharacterPopup/Star5"));
    EXPECT_EQ(Ui.TextOf("CharacterPopup/SkillInfoTitle"), Texts().GetSkillName("Vey_Mourning_0126"));

    // Rows that the next character does not fill do not keep this one's skills.
    popup->Init("0051_Character_WharfTough", "2");
    EXPECT_TRUE(Ui.IsShown("CharacterPopup/Skill1"));
    EXPECT_FALSE(Ui.IsShown("CharacterPopup/Skill2"));
    EXPECT_FALSE(Ui.IsShown("CharacterPopup/SkillInfo"));

    popup->Init("0015_Character_MagistrateOkoro", "5");
    popup->Close();
    Headless.RunFor(1);
    EXPECT_TRUE(StandOf(*popup).Children().empty());
}

// The roster's figure turns under a drag. A linked character's page has no turntable: its figure stands as placed.
TEST_F(RosterScreens, TheTurntableTurnsAgainstTheDragAndRestsAtItsAngle) {
    const auto linked = Open<CharacterPopup>([](CharacterPopup& opened) { opened.Init(c_aria, "1"); });
    Headless.RunFor(1);
    const Engine::Quat placed = StandOf(*linked).Rotation();
    const Engine::Vec2 overTheFigure = Engine::Vec2(Engine::Screen::Size()) / 2.f;
    Ui.PressAt(overTheFigure);
    Ui.MoveTo(overTheFigure + Engine::Vec2(100, 0), 5);
    Ui.Release();
    EXPECT_TRUE(Engine::Approximately(StandOf(*linked).Rotation(), placed)) << "a drag leaves the linked figure alone";
    linked->Close();
    Headless.RunFor(1);

    OpenRoster();
    const auto rotator = Roster->Owner().GetComponentInChildren<CharacterRotator>();
    Engine::SceneObject& stand = StandOf(*Roster);
    const auto yaw = [&] { return std::fmod(stand.EulerAngles().y + 720.f, 360.f); };
    EXPECT_NEAR(yaw(), 180, 0.01);

    rotator->SetRotation(30);
    EXPECT_NEAR(yaw(), 210, 0.01);
    rotator->ResetRotation();
    EXPECT_NEAR(yaw(), 180, 0.01);
    // Half a degree to a pixel, the other way.
    Ui.Drag("CharacterRosterPopup/Turntable", {100, 0});
    EXPECT_NEAR(yaw(), 130, 0.01);
}

// They come in and go out without a motion of their own; the roster comes behind its transition.
TEST_F(RosterScreens, TheRosterTheMemoryPopupAndALinkedCharacterStandStillAsTheyComeAndGo) {
    GiveCharacter(c_aria, 1, 3);
    Ui.WaitFor("StreetHUD/RosterButton");
    Ui.Tap("StreetHUD/RosterButton");
    ExpectWholeOnceShown("CharacterRosterPopup");
    Ui.WaitFor("CharacterRosterPopup/Close");

    // So does the question before a duplicate is scrapped.
    Ui.Tap(Child("Roster/Items", 3));
    Ui.Tap("Scrap");
    ExpectWholeOnceShown("ScrapConfirmationPopup", "Cancel");
    ExpectGoneOnceClosed("ScrapConfirmationPopup", "Cancel");

    const auto rose = GiveMemory("Rose", MemorySlotType::RecentB);
    SetCash(200);
    OpenOnTop<MemoryEditingPopup>([&](MemoryEditingPopup& popup) { popup.Init(rose, nullptr); });
    ExpectWholeOnceShown("MemoryEditingPopup");
    Ui.Tap("MemoryEditingPopup/Upgrade");
    WaitUntil([&] { return Ui.IsShown("UpgradeButtonTextSuccessful") || Ui.IsShown("UpgradeButtonTextFailed"); },
              "the outcome");
    for (const std::string outcome : {"UpgradeButtonTextSuccessful", "UpgradeButtonTextFailed"}) {
        EXPECT_EQ(Ui.Find(outcome)->Owner().LocalScale(), Engine::Vec3(1)) << outcome << " shows at its size";
    }
    Headless.RunFor(2.5);
    ExpectGoneOnceClosed("MemoryEditingPopup");

    OpenOnTop<CharacterPopup>([](CharacterPopup& popup) { popup.Init(c_aria, "1"); });
    ExpectWholeOnceShown("CharacterPopup");
    ExpectGoneOnceClosed("CharacterPopup");
}

TEST(MemoryModifiers, AddFlatChangesAndSharesOfTheBaseButNoLimits) {
    const StatList stats{{{.Name = StatName::Attack, .Field = StatField::Bonus, .Value = 5},
                          {.Name = StatName::Attack, .Field = StatField::Multiplier, .Value = 0.25},
                          {.Name = StatName::Attack, .Field = StatField::MaxValue, .Value = 900},
                          {.Name = StatName::Speed, .Field = StatField::Value, .Value = -3}}};
    EXPECT_FLOAT_EQ(GetMemoryModifiersForStat(stats, StatName::Attack, 100), 30);
    EXPECT_FLOAT_EQ(GetMemoryModifiersForStat(stats, StatName::Speed, 100), -3);
}

}  // namespace
}  // namespace Velmora
