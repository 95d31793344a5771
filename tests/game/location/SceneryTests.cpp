/*
 * Tests what brings a location to life: weighted picks, bystanders, passing buildings, shader
 * variants, timed effects and the finished set templates. Most tests load markup, let headless
 * time pass and then look for components across the loaded scenes. Because that search isn't tied
 * to one root, the tests that load several sets in a loop destroy each root and run a frame before
 * the next.
 */
#include <gmock/gmock.h>

#include "client/ui/effects/EffectController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "game/location/RandomPick.h"
#include "game/location/crowd/CrowdCharacterNode.h"
#include "game/location/effects/EffectShaderHolder.h"
#include "game/location/effects/SceneEffects.h"
#include "game/location/travel/BuildingSpawner.h"
#include "support/engine/UiTest.h"

namespace Velmora {
namespace {

using namespace Engine;
using SceneryTest = Testing::UiTest;

// Counts over everything loaded, so a test that loads two pieces of markup gets the sum of both.
int LiveEffects() {
    return Scenes::FindComponents<Kestrix::Sdk::UX::Effect::EffectController>().Count();
}

TEST_F(SceneryTest, PicksFollowTheirWeights) {
    // Often has 3 of 4 shares, so about 1500 of 2000 picks, with a standard deviation near 19 that
    // makes 80 a wide margin. The entries without weight stand at both ends, where a roll at the
    // edge of its range would land.
    const List<AnimationSequenceWithChance> entries{{"Never", 0}, {"Often", 3}, {"Seldom", 1}, {"Never", 0}};
    std::map<std::string, int> picked;
    for (int i = 0; i < 2000; ++i) ++picked[PickByWeight(entries).Name];
    EXPECT_EQ(picked["Never"], 0);
    EXPECT_NEAR(picked["Often"], 1500, 80);
}

TEST_F(SceneryTest, ABystanderGoesThroughItsSequenceAndHoldsItsProp) {
    const auto crowd = Headless.LoadMarkup(R"(<Object>
        <Use template="crowd/Bystander" who="Clerk" does="Loiter"/>
        <Use template="crowd/Bystander" who="Banker" does="Drink"/></Object>)");
    // Loitering leaves the hand empty, while drinking puts one object into it.
    EXPECT_EQ(crowd->FindChild("Clerk")->FindDescendant("ItemR")->ChildCount(), 0);
    EXPECT_EQ(crowd->FindChild("Banker")->FindDescendant("ItemR")->ChildCount(), 1);

    const auto clerk = crowd->FindChild("Clerk")->GetComponentInChildren<Animator>();
    std::set<std::string> seen;
    // One look a second for 90 seconds. The set sorts the names, so the expectation says which
    // states came up but not in what order.
    for (int second = 0; second < 90; ++second) {
        Headless.RunFor(1);
        seen.insert(clerk->CurrentState().Name);
    }
    EXPECT_THAT(seen, testing::ElementsAre("Idle", "IdleHandsBehind", "IdleLookAround"));
}

TEST_F(SceneryTest, TheRouteIsFullFromTheStartAndItsBuildingsAreReused) {
    const auto city = Headless.LoadMarkup(R"(<Object><BuildingSpawner buildingSet="SkycarBuildings"/></Object>)");
    const auto flying = city->GetComponentsInChildren<BuildingTemplate>();
    // An assertion, because back() below needs a list that isn't empty.
    ASSERT_EQ(flying.Count(), 20);
    EXPECT_FLOAT_EQ(flying.back()->Owner().Position().z, 95);

    Headless.RunFor(60);
    EXPECT_NEAR(city->GetComponentsInChildren<BuildingTemplate>().Count(), 20, 2);
    // There may be more children than buildings in flight, but after a minute a count below 45
    // shows that used ones come back instead of piling up.
    EXPECT_LT(city->ChildCount(), 45);
}

TEST_F(SceneryTest, AMaterialSwitchesBetweenAllVariantsOfItsShaderOnly) {
    const auto shaderAfter = [](const std::string& start, EffectShaderType type) {
        const auto material = Material::WithShader(start);
        EffectShaderHolder::Instance()->SetShader(*material, type);
        return material->Shader;
    };
    using enum EffectShaderType;
    // The variant is worked out from the base shader, so going from Dissolve to Indicator swaps
    // the ending and doesn't add a second one. Normal takes the ending off, and a shader without
    // variants stays as it is.
    EXPECT_EQ(shaderAfter("Character/Lit", Dissolve), Shader::Get("Character/Lit Dissolve"));
    EXPECT_EQ(shaderAfter("Character/Lit Dissolve", Indicator), Shader::Get("Character/Lit Indicator"));
    EXPECT_EQ(shaderAfter("Environment/Lit Indicator", Normal), Shader::Get("Environment/Lit"));
    EXPECT_EQ(shaderAfter("Unlit/Opaque", Dissolve), Shader::Get("Unlit/Opaque"));
}

TEST_F(SceneryTest, EffectsComeOnTimeAndGoWithTheirContainer) {
    const auto container = Headless.LoadMarkup(
        R"(<Object><EffectContainer effectName="FX_Glint" delay="1" autoDestroyAfter="9"/></Object>)");
    Headless.RunFor(0.8);
    EXPECT_EQ(LiveEffects(), 0);
    // Brings the time to 1.2 seconds, just past the delay of 1.
    Headless.RunFor(0.4);
    EXPECT_EQ(LiveEffects(), 1);
    // Far ahead of the 9 seconds after which the effect would go by itself, so its end comes from
    // the container.
    container->SetActive(false);
    Headless.RunFrame();
    EXPECT_EQ(LiveEffects(), 0);

    Headless.LoadMarkup(
        R"(<Object><EffectAutoSpawner effectToSpawn="FX_Glint" startDelay="2" autoDestroyAfter="60"/></Object>)");
    // The first effect is due at 2 seconds. With a life of 60 it is still there when the second
    // comes, so the live count equals the number spawned.
    Headless.RunFor(11.5);
    EXPECT_EQ(LiveEffects(), 2);
}

TEST_F(SceneryTest, TheQuaysSignsCatchTheLightNowAndThen) {
    Headless.LoadMarkup(R"(<Object><Use template="Set_Quay"/></Object>)");
    Headless.RunFor(1);
    EXPECT_EQ(LiveEffects(), 0);
    Headless.RunFor(7);
    EXPECT_EQ(LiveEffects(), 1) << "each glint is gone before the next sign's";
}

TEST_F(SceneryTest, TheBlossomComesDownTheHeightsOnSomeVisitsOnly) {
    const int visits = 30;
    int falling = 0;
    for (int visit = 0; visit < visits; ++visit) {
        const auto root = Headless.LoadMarkup(R"(<Object><Use template="Set_Heights"/></Object>)");
        Headless.RunFrame();
        // Looked up while the set is still loaded, and by its active state in the hierarchy, so a
        // parent that is switched off counts as no blossom too.
        if (root->FindDescendant("Petals")->IsActiveInHierarchy()) ++falling;
        root->Destroy();
        Headless.RunFrame();
    }
    // The exact chance isn't fixed here: any count from 1 to 29 passes.
    EXPECT_GT(falling, 0);
    EXPECT_LT(falling, visits);
}

TEST_F(SceneryTest, TheFoundrysCogShakesDustLooseOnceAVisit) {
    const auto root = Headless.LoadMarkup(R"(<Object><Use template="Set_Foundry"/></Object>)");
    Headless.RunFor(3.3);
    EXPECT_EQ(LiveEffects(), 0);
    // Together 3.7 seconds, so the puff has to come between 3.3 and 3.7.
    Headless.RunFor(0.4);
    const auto dust = Scenes::FindComponents<Kestrix::Sdk::UX::Effect::EffectController>();
    ASSERT_EQ(dust.Count(), 1);
    EXPECT_LT(glm::distance(dust.front()->Owner().Position(), root->FindDescendant("Dust")->Position()), 0.01f);
    Headless.RunFor(30);
    EXPECT_EQ(LiveEffects(), 0) << "the puff is gone, and no other follows";
}

TEST_F(SceneryTest, TheHarboursWaterIsCarriedAlongByItsCurrent) {
    for (const char* set : {"Set_Quay", "Set_Docks"}) {
        Headless.LoadMarkup(Format(R"(<Object><Use template="{0}"/></Object>)", set));
        const auto current = Scenes::FindComponent<UVScroll>();
        ASSERT_TRUE(current) << set;
        // The same material is read before and after, so the scrolling has to change this object
        // and not a replacement.
        const Shared<Material> water = current->GetComponent<Renderer>()->Materials().front();
        const Vec2 before = water->GetTextureOffset("_Ripples");
        Headless.RunFor(1);
        EXPECT_NE(water->GetTextureOffset("_Ripples"), before) << set;
        // The loaded root wasn't kept, so it is reached through the component. Left standing, it
        // could be what the search finds for the next set.
        current->Owner().Root().Destroy();
        Headless.RunFrame();
    }
}

TEST_F(SceneryTest, TheTrafficIsMetAtAnotherPointOfItsWayOnEachVisit) {
    for (const char* set : {"Set_Quay", "Set_Heights", "Set_Map"}) {
        List<Vec3> found;
        for (int visit = 0; visit < 2; ++visit) {
            const auto root = Headless.LoadMarkup(Format(R"(<Object><Use template="{0}"/></Object>)", set));
            Headless.RunFrame();
            // Positions of the first visit fill the front half of the list and those of the second
            // the back half. With three rides, index 0 is compared with 3, which needs both visits
            // to list the rides in the same order.
            for (const auto& ride : Scenes::FindComponents<ClipPlayer>()) found.Add(ride->Owner().Position());
            root->Destroy();
            Headless.RunFrame();
        }
        ASSERT_EQ(found.Count() % 2, 0);
        const size_t rides = found.Count() / 2;
        // Without this a set that has no rides would pass, as the loop below would compare
        // nothing.
        ASSERT_GT(rides, 0) << set;
        for (size_t i = 0; i < rides; ++i) EXPECT_GT(glm::distance(found[i], found[rides + i]), 1) << set << i;
    }
}

}  // namespace
}  // namespace Velmora
