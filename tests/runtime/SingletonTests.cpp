/*
 * Checks the life of objects that exist once per class, and a queue between threads. Manager is a
 * component that its first read creates, while Palette is a holder filled from an asset.
 * Destruction and scene changes are followed by RunFrame before their effect is checked.
 */
#include <gmock/gmock.h>

#include <numeric>
#include <thread>

#include "core/types/Describe.h"
#include "runtime/AssetHolder.h"
#include "runtime/ConcurrentQueue.h"
#include "runtime/SingletonBehaviour.h"
#include "support/engine/HeadlessEngine.h"

namespace Kestrix::Sdk::Core::Tests {

using namespace Engine;

struct Manager : SingletonBehaviour<Manager> {
    using SingletonBehaviour::SetInstance;

    // Reads the instance while it is still being created; the read must return this object and not
    // start a second creation.
    void OnCreate() override { SeenWhileCreated = Instance(); }
    // Reads the instance during destruction, when a read that creates on demand could bring up a
    // successor.
    void OnDestroy() override { Instance(); }

    Handle<Manager> SeenWhileCreated;
};

struct Palette : AssetHolder<Palette> {
    static void Describe(TypeBuilder<Palette>& type);

    int Shade = 0;
};

DESCRIBE(Palette) {
    type.Base<AssetHolder>().FIELDS(Shade);
}

using SingletonTest = Testing::EngineTest;

Handle<Manager> PlaceManager() {
    return SceneObject::Create("Placed")->AddComponent<Manager>();
}

TEST_F(SingletonTest, TheFirstReadCreatesOneThatSurvivesSceneChanges) {
    const Handle<Manager> manager = Manager::Instance();
    EXPECT_EQ(manager->Owner().Name(), "Manager (singleton)");
    EXPECT_EQ(manager->SeenWhileCreated, manager);

    Headless.AddFiles({{"Next.scene", "<Scene/>"}});
    Scenes::Load("Next");
    Headless.RunFrame();
    // Exactly one component, the same as before: the scene change neither destroyed it nor added
    // another.
    EXPECT_EQ(Scenes::FindComponents<Manager>(), std::vector{manager});
}

TEST_F(SingletonTest, OnlyTheEndOfTheRegisteredOneShutsTheClassDownAndOnlyForThisRun) {
    const Handle<Manager> first = PlaceManager();
    // The second manager was never registered, so its end leaves the first in place.
    PlaceManager()->Owner().Destroy();
    Headless.RunFrame();
    EXPECT_EQ(Manager::Instance(), first);

    // This one is alive when the registered one dies, yet it does not take over: Instance is empty
    // until the restart.
    PlaceManager();
    first->Owner().Destroy();
    Headless.RunFrame();
    EXPECT_FALSE(Manager::Instance());

    Headless.Restart();
    EXPECT_TRUE(Manager::Instance());
}

TEST_F(SingletonTest, ReplacingTheInstanceDestroysTheOldObjectWithoutShuttingDown) {
    const Handle<SceneObject> old = &Manager::Instance()->Owner();
    const Handle<Manager> replacement = PlaceManager();
    Manager::SetInstance(replacement.Get());
    // Setting the same object again must not destroy it as if it were the old one.
    Manager::SetInstance(replacement.Get());
    Headless.RunFrame();

    EXPECT_FALSE(old);
    EXPECT_EQ(&Manager::Instance()->Owner(), &replacement->Owner());
    // The replacement was placed in an ordinary scene and has been moved to the persistent one.
    EXPECT_EQ(&replacement->Owner().GetScene(), &Scenes::Persistent());
}

TEST_F(SingletonTest, AHolderIsLoadedByItsClassNameAndReplacedByALaterLoad) {
    // A miss is not remembered; the asset added next is found by its class name, even in a
    // subfolder.
    EXPECT_FALSE(Palette::Instance());
    Headless.AddFiles({{"settings/Palette.asset", "<Palette Shade='1'/>"}, {"Night.asset", "<Palette Shade='2'/>"}});
    EXPECT_EQ(Palette::Instance()->Shade, 1);

    Resources::Require<Palette>("Night");
    // The holder loaded last must survive the release, although the test keeps no handle to it.
    Resources::ReleaseUnused();
    Headless.RunFrame();
    EXPECT_EQ(Palette::Instance()->Shade, 2);
}

TEST_F(SingletonTest, AResourceOfAnotherClassUnderTheHoldersNameIsAnError) {
    Headless.AddFiles({{"Palette.asset", "<ContentCacheConfiguration/>"}});
    EXPECT_THROW(Palette::Instance(), InvalidCastException);
}

TEST(ConcurrentQueue, HandsItemsToAnotherThreadInOrder) {
    std::vector<int> sent(10'000), received;
    std::iota(sent.begin(), sent.end(), 1);
    // The queue starts with 1 to 3 and the producer adds 4 to 10,000, so the order must hold
    // across both ways in.
    Containers::ConcurrentQueue<int> queue(std::span(sent).first(3));
    // Declared after the queue and the numbers, so it is joined before they are destroyed.
    const std::jthread producer([&] {
        for (const int item : std::span(sent).subspan(3)) queue.Enqueue(item);
    });

    int item = 0;
    while (received.size() < sent.size()) {
        if (queue.TryDequeue(item)) received.push_back(item);
    }
    EXPECT_EQ(received, sent);
    EXPECT_FALSE(queue.TryDequeue(item));
    // A failed dequeue resets the output: it held 10,000 from the last item.
    EXPECT_EQ(item, 0);
}

}  // namespace Kestrix::Sdk::Core::Tests
