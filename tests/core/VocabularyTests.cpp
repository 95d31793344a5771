/*
 * Checks the rules of the basic types that other code leans on: misuse throws, handles empty with
 * their object, maps keep insertion order, events survive their handlers, generators run lazily
 * and an absent text differs from an empty one. Bell is the common witness: its methods write to a
 * list owned by the test, and the order of that list shows which calls arrived.
 */
#include <gmock/gmock.h>

#include "core/Core.h"
#include "core/Generator.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Keeps a bare pointer to the list, which therefore has to outlive the bell; the tests declare the
// list first.
struct Bell : Object {
    List<std::string>* Heard = nullptr;
    std::string Name;

    Bell(List<std::string>& heard, std::string name) : Heard(&heard), Name(std::move(name)) {}
    void Ring(int times) { Heard->Add(Name + ToText(times)); }
    void Toll(int) { Heard->Add("toll"); }
    // Empties the handles to this bell while the object itself is still alive.
    void Crack() { ExpireHandles(); }
};

TEST(Checks, MisuseThrows) {
    List<int> numbers{1};
    OrderedMap<std::string, int> map{{"a", 1}};
    EXPECT_THROW(Shared<Bell>()->Crack(), NullReferenceException);
    EXPECT_THROW(Handle<Bell>()->Crack(), NullReferenceException);
    EXPECT_THROW(*Optional<int>(), NullReferenceException);
    EXPECT_THROW(New<Object>().Cast<Bell>(), InvalidCastException);
    EXPECT_THROW(numbers[-1], ArgumentOutOfRangeException);
    EXPECT_THROW(numbers.RemoveAt(1), ArgumentOutOfRangeException);
    EXPECT_THROW(map.At("b"), KeyNotFoundException);
    EXPECT_THROW(map.Add("a", 2), ArgumentException);
    EXPECT_THROW(Divide(1, 0), DivideByZeroException);
    // The quotient of this division does not fit in int64_t, so the remainder is refused too.
    EXPECT_THROW(Remainder(INT64_MIN, -1), OverflowException);
    // Values out of range stop at the nearest limit, and NaN becomes 0.
    EXPECT_EQ(Truncate(1e30), INT32_MAX);
    EXPECT_EQ(Truncate(NAN), 0);
}

TEST(Handle, EmptiesWithItsObjectButKeepsItsIdentity) {
    List<std::string> heard;
    auto bell = New<Bell>(heard, "a");
    const Handle<Bell> handle = bell;
    const Action<int> late = Bind(bell.Get(), &Bell::Ring);
    const OrderedMap<Handle<Bell>, int> byBell{{handle, 7}};

    late(1);
    bell->Crack();
    // The object still exists, but even a handle made after Crack is empty.
    EXPECT_FALSE(Handle<Bell>(bell));
    bell = New<Bell>(heard, "b");
    // The action was bound to the first bell, so this call reaches neither that one nor its
    // replacement.
    late(2);

    EXPECT_THAT(heard, ElementsAre("a1"));
    EXPECT_TRUE(handle == nullptr);
    // The handle compares equal to null and yet is still found as a key, so emptying it does not
    // upset the map.
    EXPECT_TRUE(byBell.Contains(handle));
    EXPECT_FALSE(byBell.Contains(bell));
}

TEST(OrderedMap, KeepsInsertionOrderThroughGrowthAndRemoval) {
    OrderedMap<int, int> map;
    List<int> expected;
    for (int i = 0; i < 300; ++i) {
        // As 211 is prime, the keys run through all of 0 to 210 in scattered order and then
        // repeat. Step 1 sets 112, for example, and step 212 removes it.
        const int key = i * 7919 % 211;
        if (i % 3 == 2) {
            EXPECT_EQ(map.Remove(key), expected.Remove(key));
        } else {
            // Setting a key that is present keeps its old place, so the model list adds new keys
            // only.
            if (!expected.Contains(key)) expected.Add(key);
            map.Set(key, -key);
        }
    }
    EXPECT_EQ(map.Keys(), expected);
    // Stored values are zero or negative, so the fallback of 1 cannot be mistaken for one.
    for (int key = 0; key < 211; ++key) EXPECT_EQ(map.ValueOr(key, 1), expected.Contains(key) ? -key : 1);
}

TEST(OrderedMap, AddsOnlyWhereTheKeyIsAbsent) {
    OrderedMap<std::string, std::string> cache;
    EXPECT_TRUE(cache.TryAdd("a", "A"));
    EXPECT_FALSE(cache.TryAdd("a", "B"));
    EXPECT_EQ(cache.GetOrAdd("a", "B"), "A");
    EXPECT_EQ(cache.GetOrAdd("b", "B"), "B");
    EXPECT_EQ(cache, (OrderedMap<std::string, std::string>{{"a", "A"}, {"b", "B"}}));
}

TEST(Event, RemovesByMethodOneSubscriptionAtATime) {
    List<std::string> heard;
    Bell a(heard, "a");
    Bell b(heard, "b");
    Event<int> event;
    event.Add(&a, &Bell::Ring);
    event.Add(&b, &Bell::Ring);
    event.Add(&a, &Bell::Ring);
    event.Add(&a, &Bell::Toll);

    // Takes off one of the two equal subscriptions, the later one: a1 is still heard before b1.
    event.Remove(&a, &Bell::Ring);
    event.Raise(1);
    event.RemoveAll(&a);
    event.Raise(2);
    EXPECT_THAT(heard, ElementsAre("a1", "b1", "toll", "b2"));
}

TEST(Event, ARaiseSurvivesWhateverItsHandlersDo) {
    List<std::string> heard;
    auto event = New<Event<int>>();
    auto doomed = New<Bell>(heard, "doomed");
    Bell removed(heard, "removed");
    Bell added(heard, "added");

    // The first handler changes the list, frees a later receiver and drops the event itself, all
    // during the raise. The raise goes on with the handlers it began with: the removed one is
    // still called, the added one is not, and the doomed one is skipped because its object is
    // gone.
    event->Add([&](int) {
        event->Remove(&removed, &Bell::Ring);
        event->Add(&added, &Bell::Ring);
        doomed = nullptr;
        event = nullptr;
    });
    event->Add(doomed.Get(), &Bell::Ring);
    event->Add(&removed, &Bell::Ring);
    event->Raise(1);
    EXPECT_THAT(heard, ElementsAre("removed1"));
}

// The parameters are taken by value because the body starts later; the coroutine keeps its own
// share of the counter.
Generator<int> CountThenFail(int limit, Shared<int> started) {
    ++*started;
    for (int i = 0; i < limit; ++i) co_yield i;
    throw InvalidOperationException("done");
}

TEST(Generator, IsLazyAndPassesItsFailureOn) {
    const auto started = New<int>(0);
    Generator<int> numbers = CountThenFail(2, started);
    EXPECT_EQ(*started, 0);

    List<int> seen;
    EXPECT_THROW(for (const int number : numbers) seen.Add(number), InvalidOperationException);
    EXPECT_THAT(seen, ElementsAre(0, 1));
    // After the failure the generator is finished, and asking again does not throw a second time.
    EXPECT_FALSE(numbers.Next());
}

TEST(OptionalText, AbsentIsNotEmpty) {
    OptionalText text;
    EXPECT_TRUE(text == nullptr && text != "" && text != OptionalText("") && text != std::string());
    EXPECT_THAT(static_cast<const std::string&>(text), IsEmpty());
    EXPECT_THROW(text.Value(), NullReferenceException);
    // Appending to an absent text makes it present.
    text += "a";
    EXPECT_TRUE(text == "a" && !text.IsNull());
}

}  // namespace
