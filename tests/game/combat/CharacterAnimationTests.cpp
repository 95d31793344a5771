/*
 * Drives combat characters through CharacterAnimation on a headless engine and checks the animator
 * states, attack signals, fades and held items that come of it. The character cases spawn one by
 * id, give it commands, run frames and then read the state, the first material or the item
 * objects. Attack counts arrive through the per-host AttackSignals, so listeners are added before
 * an attack begins. Other cases build an animator from markup, or work on the event tables and the
 * AnimationEventTypeManager registry, where a lookup depends on what was added before it.
 */
#include "engine/animation/Animator.h"
#include "engine/platform/Folders.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "game/assets/CharacterLoader.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/combat/character/CharacterMetadata.h"
#include "game/combat/events/AnimationEventTypeManager.h"
#include "game/combat/events/AttackSignals.h"
#include "support/client/TestBundles.h"
#include "support/engine/Pictures.h"

namespace Velmora {
namespace {

using namespace Engine;

class CharacterTest : public Testing::EngineTest {
protected:
    // The bundles are loaded here so that they are in place before a test body first asks for a
    // character.
    CharacterTest() : EngineTest(Folders::ReadOnlyData()) { Testing::LoadShippedBundles(); }

    // The loader answers through a callback that writes to a local by reference, so Spawn must not
    // return before it has run; RunUntil keeps running frames until then. The test gets a
    // component of a fresh instance, not of the object that the loader found.
    Handle<CharacterAnimation> Spawn(const std::string& id) {
        Handle<SceneObject> copy;
        CharacterLoader::Instance()->LoadCharacter(id, [&](Handle<SceneObject> found) { copy = Instantiate(found); });
        EXPECT_TRUE(Headless.RunUntil([&] { return bool(copy); }));
        return copy->GetComponent<CharacterAnimation>();
    }

    // Reading the state moves the clock for the whole engine, so the order of these calls matters:
    // each starts where the one before it left off.
    std::string StateAfter(CharacterAnimation& character, double seconds) {
        Headless.RunFor(seconds);
        return character.Animator->CurrentState().Name;
    }

    // Looks the item up by its object name and reads its own active flag. The object has to exist
    // under the character even when it is not held.
    static bool Holds(const CharacterAnimation& character, const std::string& item) {
        return character.Owner().FindDescendant("Item_" + item)->IsActiveSelf();
    }
};

// Each report is the number of hits still to come after the one that landed, so a list always ends
// in 0. Attack 1 has two hits and reports 1, 0; attack 2 has three and reports 2, 1, 0; the other
// eight have one and report 0.
TEST_F(CharacterTest, EveryAttackOfEveryStyleCountsItsHitsDownAndReturnsToGuard) {
    List<int> reports;
    int beginnings = 0;
    // The listeners are added once and hear whichever character attacks, so both records are
    // emptied before each attack; otherwise hits of the last one would be counted again.
    PerHost<AttackSignals>().HitLanded.Add([&](int remaining) { reports.Add(remaining); });
    PerHost<AttackSignals>().AttackBegan.Add([&](float) { ++beginnings; });
    for (const std::string id : {"0051", "0083", "0031", "0012", "0027", "0110"}) {
        const auto character = Spawn(id);
        for (int attack = 0; attack <= 9; ++attack) {
            SCOPED_TRACE(id + " " + std::to_string(attack));
            reports.clear();
            beginnings = 0;
            character->PerformAttack(attack);
            // Two seconds have to be enough for the longest attack. Being back in Guard is also
            // what lets the next attack of the loop start from the same state.
            EXPECT_EQ(StateAfter(*character, 2), "Guard");
            EXPECT_EQ(beginnings, 1);
            EXPECT_EQ(reports, (attack == 1 ? List<int>{1, 0} : attack == 2 ? List<int>{2, 1, 0} : List<int>{0}));
        }
        // Removed at once, before the next style is spawned, so that no two of these characters
        // are there together.
        character->Owner().DestroyNow();
    }

    const auto interrupted = Spawn("0083");
    reports.clear();
    // Two frames are too few to play three hits. The reset ends the attack early, and the hits
    // still owed are reported then, so a listener that counts down to 0 gets there even when the
    // attack is cut off.
    interrupted->PerformAttack(2);
    Headless.RunFrames(2);
    interrupted->ResetToIdle();
    Headless.RunFrames(2);
    EXPECT_EQ(reports, (List<int>{2, 1, 0}));
}

// A marker's time is a share of its clip: 0.3, 0.6 and 0.9 s of a clip of 1.2 s come due at a quarter, a half and three
// quarters of the state. A clip without length has markers that never come due while it plays, and its state owes
// them when it ends.
TEST_F(CharacterTest, AnAttackStateReportsTheHitsThatItPassesAndTheRestAsItEnds) {
    // Nothing but a trigger leads out of either attack state, so the test alone decides when a
    // state ends and when its remaining hits fall due.
    Headless.AddFiles({{"Strikes.clip", R"(<Clips>
            <Clip name="Three" length="1.2">
                <Event time="0.3" method="HitEvent"/><Event time="0.6" method="HitEvent"/><Event time="0.9" method="HitEvent"/>
            </Clip>
            <Clip name="Instant"><Event time="0" method="HitEvent"/></Clip>
        </Clips>)"},
                       {"Blows.animator", R"(<Animator clips="Strikes">
            <Trigger name="Three"/><Trigger name="Instant"/><Trigger name="Leave"/>
            <State name="Rest"/>
            <State name="Three" clip="Three" behaviours="AttackEventBehaviour"><To state="Rest" when="Leave"/></State>
            <State name="Instant" clip="Instant" behaviours="AttackEventBehaviour"><To state="Rest" when="Leave"/></State>
            <AnyState><To state="Three" when="Three"/><To state="Instant" when="Instant"/></AnyState>
        </Animator>)"}});
    const auto root = Headless.LoadMarkup(
        R"(<Object><Animator controller="Blows"/><SkinnedMeshRenderer/><CharacterAnimation animator="#." renderer="#."/></Object>)");
    const auto animator = root->GetComponent<Animator>();
    List<int> reports;
    List<float> lengths;
    PerHost<AttackSignals>().HitLanded.Add([&](int remaining) { reports.Add(remaining); });
    PerHost<AttackSignals>().AttackBegan.Add([&](float length) { lengths.Add(length); });
    // Three is played for 0.66 s of 1.2 s, a share of 0.55: past the markers at 0.25 and 0.5 but
    // short of the one at 0.75, hence 2 and 1. Instant has a length of 0 and reports nothing while
    // it plays, however long that is.
    const struct {
        std::string State;
        float Played;
        List<int> WhilePlaying;
        float Length;
    } cases[] = {{"Three", 0.66f, {2, 1}, 1.2f}, {"Instant", 0.5f, {}, 0}};
    for (const auto& [state, played, whilePlaying, length] : cases) {
        SCOPED_TRACE(state);
        reports.clear();
        lengths.clear();
        animator->SetTrigger(state);
        // A step of no time lets the trigger take effect without playing any of the clip, so that
        // the played time is counted from the start of the state.
        animator->Advance(0);
        ASSERT_EQ(animator->CurrentState().Name, state);
        animator->Advance(played);
        EXPECT_EQ(reports, whilePlaying);
        EXPECT_EQ(lengths, List<float>{length});
        animator->SetTrigger("Leave");
        // Both steps together bring Three only to 0.68 s, still short of its last marker at 0.9 s.
        // The final 0 can therefore come only from the state ending, not from the clip playing on.
        animator->Advance(0.01f);
        animator->Advance(0.01f);
        ASSERT_EQ(animator->CurrentState().Name, "Rest");
        // The reports are not cleared in between, so the full list is expected: 2, 1, 0 for Three
        // and a single 0 for Instant.
        List<int> all = whilePlaying;
        all.Add(0);
        EXPECT_EQ(reports, all) << "the hit still owed, as the state ends";
    }
}

TEST_F(CharacterTest, DiesOnceFadesAndComesBackAsItLayUntilAHitFindsItAlive) {
    const auto character = Spawn("0083");
    character->HitEffect(1, true, false, false, false, true);
    character->HitEffect(0, true, false, false, false, false);
    EXPECT_EQ(StateAfter(*character, 1), "Dead");
    // A further hit on a dead character must not start its death again. The state's name alone
    // would not show that, so the test looks for a transition instead.
    character->HitEffect(0, false, false, false, false, true);
    Headless.RunFrames(2);
    EXPECT_FALSE(character->Animator->IsInTransition());

    // The fade is given 1 s and stopped after 0.9 s, so the material holds a value part of the way
    // when the fade is called off.
    character->FadeCharacter(true, 1);
    Headless.RunFor(0.9);
    const float faded = character->Renderer->Materials()[0]->GetFloat("_Fade");
    character->FadeCharacter(false, 1);
    // Calling the fade off changes nothing at once; the value goes back to 0 with the next frame.
    // Code that reads the material straight after the call still sees the old value.
    EXPECT_EQ(character->Renderer->Materials()[0]->GetFloat("_Fade"), faded);
    EXPECT_GT(faded, 0);
    Headless.RunFrames(1);
    EXPECT_EQ(character->Renderer->Materials()[0]->GetFloat("_Fade"), 0);
    // This runs well past the moment at which the fade would have finished. The object is still
    // active and has its lit shader, so nothing of the cancelled fade was left to switch it off
    // later.
    EXPECT_EQ(StateAfter(*character, 1.2), "Dead");
    EXPECT_TRUE(character->Owner().IsActiveSelf());
    EXPECT_EQ(character->Renderer->Materials()[0]->Shader->Name(), "Character/Lit");
    // Unlike the hit before it, this one has its third argument set, and it brings the character
    // from Dead back to Guard.
    character->HitEffect(0, false, true, false, false, false);
    EXPECT_EQ(StateAfter(*character, 3), "Guard");

    // A fade that runs to its end switches the object off and leaves the value at 0, not at its
    // faded end, so the character is not still faded when it is next switched on.
    character->FadeCharacter(true, 0.5f);
    Headless.RunFor(0.6);
    EXPECT_FALSE(character->Owner().IsActiveSelf());
    EXPECT_EQ(character->Renderer->Materials()[0]->GetFloat("_Fade"), 0);
}

TEST_F(CharacterTest, TheStanceDecidesGaitAndHands) {
    const auto character = Spawn("0083");
    // The character starts in the combat stance, where asking for a drink leaves the cane in its
    // hand and the cup away.
    character->ToggleItems(Item::Types::Drink);
    EXPECT_TRUE(Holds(*character, "Cane"));
    EXPECT_FALSE(Holds(*character, "Cup"));
    character->SetIsMoving(true);
    EXPECT_EQ(StateAfter(*character, 0.5), "Run");

    // The same call for moving gives Run in combat and Walk out of it. Once it stands still, the
    // item asked for is held and the cane is put away.
    character->SetIsCombat(false);
    character->SetIsMoving(true);
    EXPECT_EQ(StateAfter(*character, 0.5), "Walk");
    character->SetIsMoving(false);
    character->ToggleItems(Item::Types::Drink);
    EXPECT_EQ(StateAfter(*character, 1), "WithProp");
    EXPECT_FALSE(Holds(*character, "Cane"));
    EXPECT_TRUE(Holds(*character, "Cup"));
}

TEST_F(CharacterTest, OverridesReplaceWholePairsAndEventsFallBackToTheDefaultGroup) {
    Headless.AddFiles({{"Odd.asset", R"(<CharacterMetadata><_combatItemOverride>
        <E id="Cane for a cup" rightItem="Item_Cane" rightItemTypeOverride="Drink"/>
        <E leftItem="Item_Fan" rightItemTypeOverride="Drink"/>
        <E leftItemTypeOverride="Phone"/>
    </_combatItemOverride></CharacterMetadata>)"}});
    const auto items = Resources::Require<CharacterMetadata>("Odd")->CharacterItems();
    EXPECT_EQ(items.Count(), 3);
    // The first two entries are both for Drink, and the later one wins as a whole: its left item
    // is the fan, and the right hand, which it leaves out, is empty instead of keeping the cane of
    // the first.
    EXPECT_FALSE(items.At(Item::Types::Drink).RightHandItem);
    EXPECT_EQ(items.At(Item::Types::Drink).LeftHandItem->Owner().Name(), "Item_Fan");

    const auto events = Core::AnimationEventTypeManager::Instance();
    // Step is given twice for one group, so only two events come back and the first one's sound
    // stays. Swing has no sound of its own here and takes the one of the default group.
    EXPECT_EQ(events->AddEvents("Bodytype", "Brass", {{"Step", {"First"}}, {"Step", {"Second"}}, {"Swing"}}).Count(),
              2);
    EXPECT_EQ(events->TryGetAnimEvent("Bodytype", "Brass", "Step")->Audio.Id, "First");
    EXPECT_EQ(events->TryGetAnimEvent("Bodytype", "Brass", "Swing")->Audio.Id, "Combat/SFX/Swing");
    EXPECT_FALSE(events->TryGetAnimEvent("Itemtype", "Brass", "Step"));
}

TEST_F(CharacterTest, EventTablesTellAnEmptyEventFromAMissingOneAndTheRegistryKeepsAKeysFirstEvent) {
    using Event = Core::AnimationEventTypeData::AnimEvent;
    // The fields are the id, the sound and the effect. The first Step has only an id, and it hides
    // the second Step, which does have a sound.
    const List<Event> events{{"Step"}, {"Step", {"Common/SFX/Footstep"}}, {"Swing", {}, {"CombatFX_Dust"}}};
    Event found;
    EXPECT_FALSE(Core::TryGetValue(events, "Step", found)) << "the first of the id has neither sound nor effect";
    EXPECT_EQ(found.Id, "Step");
    EXPECT_TRUE(Core::TryGetValue(events, "Swing", found));
    EXPECT_EQ(found.Vfx.Id, "CombatFX_Dust");
    // The variable still holds Swing from the call before, and a miss must clear it. Both a
    // missing and an empty event return false; the caller tells them apart by whether the id was
    // filled in.
    EXPECT_FALSE(Core::TryGetValue(events, "Fall", found));
    EXPECT_TRUE(found.Id.empty());
    EXPECT_TRUE(Core::FindAnimEvent(events, "Step").IsEmpty());
    EXPECT_EQ(Core::FindAnimEvent(events, "Swing").Vfx.Id, "CombatFX_Dust");

    const auto table = New<Core::AnimationEventTypeData>();
    // A new table holds one event, "NewBaseEvent", in a group of its own and in the default group, with neither a
    // sound nor an effect.
    EXPECT_EQ(table->TypeId, "New Animation Event Type Data");
    EXPECT_TRUE(table->FindIfEventDataExists("New Group", "NewBaseEvent"));
    EXPECT_EQ(table->DefaultEventGroup.Id, "Default");
    EXPECT_EQ(table->DefaultEventGroup.Events.Select([](const Event& event) { return event.Id; }), table->BaseEvents);
    // Fall stands in another group and in the default one, each with a sound of its own, so a
    // lookup under Brass that strayed to either would be noticed.
    table->EventGroups = {{"Brass", {{"Step"}}}, {"Brass", {{"Swing", {"Second"}}}}, {"Tin", {{"Fall", {"Tin"}}}}};
    table->DefaultEventGroup = {"Default", {{"Fall", {"Default"}}}};
    EXPECT_TRUE(table->FindIfEventDataExists("Brass", "Step"));
    EXPECT_EQ(table->FindAnimationEventData("Brass", "Swing").Audio.Id, "Second") << "in the second group of the id";
    EXPECT_FALSE(table->FindIfEventDataExists("Brass", "Fall")) << "neither another group nor the default one";
    EXPECT_TRUE(table->FindAnimationEventData("Brass", "Fall").Id.empty());

    const auto registry = Core::AnimationEventTypeManager::Instance();
    const std::string key = Core::ToAnimEventKey("Itemtype", "Brass", "Step");
    EXPECT_EQ(key, "Itemtype/Brass/Step");
    registry->AddEvent(key, {"Step", {"First"}});
    registry->AddEvent(key, {"Step", {"Second"}});
    EXPECT_EQ((*registry)[key].Audio.Id, "First");
    // The first event added under a key stays until it is removed. After that the key reads as an
    // event without an id, and a new one can be added.
    registry->RemoveEvent(key);
    EXPECT_FALSE(registry->Exists(key));
    EXPECT_TRUE((*registry)[key].Id.empty());
    registry->AddEvent(key, {"Step", {"Second"}});
    registry->ImportEvents(false);
    EXPECT_EQ((*registry)[key].Audio.Id, "Second") << "an import that does not refresh keeps what was added";
    // A refreshing import drops what was added by hand and fills the registry from the shipped
    // tables, so the default Step is found afterwards.
    registry->ImportEvents(true);
    EXPECT_FALSE(registry->Exists(key));
    EXPECT_EQ((*registry)["Bodytype/Default/Step"].Audio.Id, "Common/SFX/Footstep");
}

TEST_F(CharacterTest, Picture) {
    Headless.LoadMarkup(R"(<Object position="0 1.5 -7.5" rotation="4 0 0"><Camera fieldOfView="32"/></Object>)");
    const auto cast = List<std::string>{"0083", "0012", "0027", "0110", "0902", "0021", "1234"}.Select(
        [&](const std::string& id) { return Spawn(id); });
    // Seven characters stand one unit apart, from x = -3 to x = 3, so the cast is centred before
    // the camera.
    for (int i = 0; i < cast.Count(); ++i) {
        cast[i]->Owner().SetLocalPose({i - 3.f, 0, 0}, Euler({0, 150, 0}), Vec3(1));
    }
    cast[2]->PerformAttack(0);
    cast[3]->SetIsActiveInDialogue(false);
    cast[4]->SetIsCombat(false);
    cast[4]->ToggleItems(Item::Types::Magazine);
    cast[5]->FadeCharacter(true, 1.2f);
    // The moment is chosen to fall within the actions: the fade of 1.2 s, for one, is about 44
    // percent through. Another time gives another picture.
    Headless.RunFor(0.53);
    Testing::SavePicture("Characters");
    // Asked for 1234, the loader gives the prefab named for 0000, so the name of a spawned object
    // need not contain the id that was asked for.
    EXPECT_EQ(cast[6]->Owner().Name(), "Character_0000_Prefab");
}

}  // namespace
}  // namespace Velmora
