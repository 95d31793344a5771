/*
 * Mounts in-memory files on the headless engine, then looks assets up by name, drops the unused
 * ones and copies templates. The checks turn on who holds an asset: a Shared pointer keeps it
 * loaded, while a Handle only observes it and turns false once it is gone.
 */
#include "engine/assets/Resources.h"

#include <gmock/gmock.h>

#include "engine/assets/Template.h"
#include "engine/routines/AsyncOperation.h"
#include "engine/scene/Instantiate.h"
#include "support/core/Failure.h"
#include "support/engine/Probe.h"

namespace Engine {
namespace {

using Testing::FailureOf;
using testing::HasSubstr;
using ResourcesTest = Testing::ProbeTest;

TEST_F(ResourcesTest, ANameIsAnyTailOfAPathThatFitsOneFileOfTheKind) {
    Headless.AddFiles({{"quay/Sign.txt", "quay"},
                       {"arcade/Sign.txt", "arcade"},
                       {"quay/Sign.template", "<Template><Object/></Template>"},
                       {"Map.txt", "whole"},
                       {"old/Map.txt", "tail"}});

    EXPECT_EQ(Resources::Load<TextAsset>("arcade/Sign")->Text, "arcade");
    EXPECT_EQ(Resources::Load<TextAsset>("Map")->Text, "whole");
    EXPECT_TRUE(Resources::LoadTemplate("Sign"));
    // Two text files end in this name, so the load throws and lists both candidates; the template
    // of the same name does not count.
    EXPECT_THAT(FailureOf([] { Resources::Load<TextAsset>("Sign"); }), HasSubstr("arcade/Sign.txt or quay/Sign.txt"));
    // A tail has to begin at a folder boundary, so part of a folder name finds nothing.
    EXPECT_FALSE(Resources::Load<TextAsset>("cade/Sign"));
    EXPECT_FALSE(Resources::Load<Template>("Map"));
}

TEST_F(ResourcesTest, OnlyUnusedAssetsAreReleased) {
    Headless.AddFiles({{"Held.txt", ""}, {"Loose.txt", ""}, {"Lamp.template", "<Template><Object/></Template>"}});
    const Shared<TextAsset> held = Resources::Load<TextAsset>("Held");
    const Handle<TextAsset> loose = Resources::Load<TextAsset>("Loose");
    // Only a Handle is kept, as for the loose text, yet the template survives the release.
    const Handle<SceneObject> lamp = Resources::LoadTemplate("Lamp");

    const auto release = Resources::ReleaseUnused();
    Headless.RunFrame();

    EXPECT_TRUE(release->IsDone());
    EXPECT_FALSE(loose);
    EXPECT_TRUE(lamp);
    EXPECT_EQ(Resources::Load<TextAsset>("Held"), held);
}

TEST_F(ResourcesTest, ATemplateIsInertAndOnlyItsCopiesLive) {
    Headless.AddFiles({{"Lamp.template", "<Template><Object with='Probe'/></Template>"},
                       {"Mirror.template", "<Template><Object with='Probe' partner='Mirror'/></Template>"}});
    const auto lamp = Resources::LoadTemplate<Testing::Probe>("Lamp");
    // The Probe inside a template has logged nothing by now, neither on loading nor during a
    // frame.
    EXPECT_EQ(Notes() + Frame(), "");
    EXPECT_THROW(lamp->Owner().Destroy(), InvalidOperationException);

    EXPECT_FALSE(Instantiate(lamp)->Owner().IsTemplate());
    EXPECT_EQ(Notes(), "Lamp.create Lamp.enable");
    // Mirror names itself as partner, so loading it would need the finished template first.
    EXPECT_THAT(FailureOf([] { Resources::LoadTemplate("Mirror"); }), HasSubstr("needs itself"));
}

}  // namespace
}  // namespace Engine
