/*
 * Exercises models shared between players, whose commands arrive with a sequence number and a
 * sender and may be delivered more than once. The fixture loads a club at a chosen sequence and
 * sends visits to it; the player's own root records the highest sequence whose side effects are
 * done. The tests follow that record across replays, reloads and failures, then check access,
 * logging, watchers and the identity under which each context acts.
 */
#include <gmock/gmock.h>

#include "core/types/Describe.h"
#include "service/SdkException.h"
#include "service/serialization/JsonSerializer.h"
#include "support/service/ModelHost.h"
#include "support/service/Sample.h"

namespace Lumo::Sdk {
namespace {

using namespace Sample;
using testing::ElementsAre;
using testing::HasSubstr;

struct Notice : ISharedMessage, IDiscoverable {
    static void Describe(TypeBuilder<Notice>& type);
};

// Only ISharedMessage is described as a base, though the struct also derives from IDiscoverable.
DESCRIBE(Notice) {
    type.Base<ISharedMessage>();
}

struct SharedModels : testing::Test, Testing::ModelHostOf<Hero> {
    const JsonSerializer Serializer;
    const Guid ClubId = Guid::NewGuid();
    const Guid Stranger = Guid::NewGuid();

    // Qualified because inside this fixture the plain name SharedModels means the fixture itself.
    SharedModelManager& Manager() { return ModelHost::SharedModels(); }
    // Gives 0 when the club has no entry, so 0 stands for nothing recorded.
    int64_t Recorded() { return Root()->HighestExecutedSharedCommand.ValueOr(ClubId); }
    void LoadAt(int64_t sequence) {
        Manager().LoadModel({ClubId.ToString(), sequence, Serializer.SerializeWithType(Club())});
    }
    // The sequence reaches the manager through Services, so it has to be set before the command is
    // executed.
    void Visit(int64_t sequence, Guid sender, bool rewarded = true, bool forEverybody = false) {
        VisitSharedCommand visit;
        if (rewarded) visit.Reward = New<GrantCommand>();
        visit.ForEverybody = forEverybody;
        Services.Sequence = sequence;
        Manager().ExecuteCommand(ClubId, sender, Serializer.SerializeWithType(visit), Services);
    }
};

TEST_F(SharedModels, APayloadOfAnotherKindDoesNotTakeTheModelsPlace) {
    EXPECT_THROW(Manager().LoadModel({ClubId.ToString(), 0, Serializer.SerializeWithType(Item())}),
                 InvalidCastException);
    // The failed load must not leave the id occupied, or this one would not bring in the club.
    LoadAt(0);
    EXPECT_TRUE(Manager().GetModel<Club>(ClubId));
}

TEST_F(SharedModels, SideEffectsHappenOnceAndOnlyForTheSender) {
    // A stranger's visit sends nothing unless it is for everybody. Our own at 2 sends once and
    // records 2; its replay is not above the record and stays silent. The visit at 3 has no side
    // effect, so the record remains 2 until the one for everybody raises it to 4.
    const struct {
        const char* What;
        int64_t Sequence;
        Guid Sender;
        bool Rewarded, ForEverybody;
        int Sent;
        int64_t Recorded;
    } steps[] = {
        {"a stranger's", 1, Stranger, true, false, 0, 0}, {"our own", 2, PublicId, true, false, 1, 2},
        {"replayed", 2, PublicId, true, false, 1, 2},     {"without a side effect", 3, PublicId, false, false, 1, 2},
        {"for everybody", 4, Stranger, true, true, 2, 4}, {"for everybody, replayed", 4, Stranger, true, true, 2, 4},
    };
    LoadAt(0);
    for (const auto& step : steps) {
        Visit(step.Sequence, step.Sender, step.Rewarded, step.ForEverybody);
        EXPECT_EQ(Services.Inbox.Count(), step.Sent) << step.What;
        EXPECT_EQ(Recorded(), step.Recorded) << step.What;
    }
    // The model changes on all six visits, replays included; the record holds back side effects
    // alone.
    EXPECT_EQ(Manager().GetModel<Club>(ClubId)->Visits, std::ssize(steps));
}

TEST_F(SharedModels, TheRecordOutlivesTheSessionUntilTheDataCatchesUp) {
    LoadAt(0);
    Visit(7, PublicId);
    SaveAndReload();
    // The club data is at 5 while the record says 7, so command 7 comes again: it has to change
    // the model but must not send its reward twice.
    LoadAt(5);
    Visit(7, PublicId);
    EXPECT_EQ(Services.Inbox.Count(), 1);
    EXPECT_EQ(Recorded(), 7);

    Manager().UnloadModel(ClubId);
    // Data at 7 already contains the recorded command, which cannot come again, so the entry is
    // dropped.
    LoadAt(7);
    EXPECT_TRUE(Root()->HighestExecutedSharedCommand.empty());
}

TEST_F(SharedModels, LoadingAndAuthorising) {
    LoadAt(0);
    const auto club = Manager().GetModel<Club>(ClubId);
    // Loading a model that is already there keeps the existing object, so handles to it stay
    // valid. LoadShared, by contrast, throws in that case.
    LoadAt(0);
    EXPECT_EQ(Manager().GetModel(ClubId), club);
    EXPECT_THROW(LoadShared(ClubId, Club()), Exception);
    EXPECT_THROW(Manager().LoadModel({"club", 0, {}}), SdkException);

    EXPECT_TRUE(Manager().Authorize(ClubId));
    club->Banned = PublicId;
    // A refusal also unloads the model, as the next check shows.
    EXPECT_FALSE(Manager().Authorize(ClubId));
    EXPECT_FALSE(Manager().IsLoaded(ClubId));
}

TEST_F(SharedModels, AFailureIsOnlyLogged) {
    // No club is loaded, so the first command has no target; the second has an empty payload and
    // therefore no type name to report. Neither call throws.
    Visit(1, Stranger);
    Manager().ExecuteCommand(ClubId, Stranger, {}, Services);
    EXPECT_THAT(Services.Errors, ElementsAre(HasSubstr("not loaded for executing Sample.VisitSharedCommand"),
                                             HasSubstr("shared command type <unknown> id=" + ClubId.ToString())));
}

TEST_F(SharedModels, AWatcherMayUnloadItsModel) {
    LoadAt(0);
    List<Guid> senders;
    // The callback goes on using its captures after the unload, so it must not be destroyed while
    // it runs. Unloading also ends the registration: the second visit, to the reloaded club, is
    // not noted.
    Manager().RegisterOnSharedCommandExecuted(Manager().GetModel(ClubId), [&](Guid sender, const auto&) {
        Manager().UnloadModel(ClubId);
        senders.Add(sender);
    });
    Visit(1, Stranger);
    LoadAt(1);
    Visit(2, Stranger);
    EXPECT_THAT(senders, ElementsAre(Stranger));
}

TEST_F(SharedModels, AFailedCommandCannotTurnTheRecordBack) {
    // The record starts at 5. SubscribeBroker is called at sequence 7, but PostExecute then runs
    // at 3, and the record must neither drop to 3 nor keep the 7.
    SharedCommandContext shared(PublicId, ClubId, New<Club>(), 5, Serializer);
    shared.Begin(Services, PublicId);
    Services.Sequence = 7;
    shared.SubscribeBroker(ClubId);
    Services.Sequence = 3;
    shared.PostExecute();
    EXPECT_EQ(shared.HighestExecutedSequence, 5);
}

TEST_F(SharedModels, EachContextSpeaksForItsOwner) {
    Context().SaveDiscoverable(Notice());
    Context().NotificationSendPush("hi", "title", 2, {Stranger});

    SharedCommandContext shared(PublicId, ClubId, New<Club>(), -1, Serializer);
    shared.Begin(Services, PublicId);
    shared.SaveDiscoverable(Notice());
    shared.PublishMessage(ClubId, Notice());

    // The player's context saves under the player's id and the shared one under the club's,
    // although the sender of the message published from the latter is still the player.
    EXPECT_THAT(Services.Discoverables.Keys(), ElementsAre(PublicId.ToString(), ClubId.ToString()));
    EXPECT_THAT(Services.Calls, ElementsAre(Format("SendPush hi title 2 {0} 0", Stranger)));
    EXPECT_EQ(Services.Messages[0].SenderId, PublicId);
    EXPECT_TRUE(Serializer.DeserializeWithType<ISharedMessage>(Services.Messages[0].Payload).Is<Notice>());
}

}  // namespace
}  // namespace Lumo::Sdk
