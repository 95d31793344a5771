/*
 * Checks what analytics reports about models and commands. A view keeps a copy of its model and
 * records the whole model first, then the differences from that copy. AnalyticsManager gathers the
 * records of tracked views into events, and a scope marks the events of commands run within it.
 */
#include <gmock/gmock.h>

#include "service/commands/InboxCommands.h"
#include "support/service/KeptRecord.h"
#include "support/service/ModelHost.h"
#include "support/service/Sample.h"

namespace Lumo::Sdk::Analytics {
namespace {

using Sample::Purse;
using testing::ElementsAre;
using Fields = AnalyticsEvent::Fields;

struct PurseView : Analyzable<Purse> {
    explicit PurseView(const Shared<Purse>& purse) : Analyzable(purse) { RecordInto(New<Testing::KeptRecord>()); }

    /// Seven coins are a state that the view skips.
    bool DoRecord(const Purse& purse) const override { return purse.Coins != 7; }
    // The copy becomes the baseline that the next RecordChange compares with, so it must not share
    // state with the model.
    Shared<Purse> GetCopy(const Purse& purse) const override { return New<Purse>(purse); }
    bool HasObject(const Purse& purse) const override { return purse.RefId == _actual->RefId; }
    int32_t HashCode() const override { return static_cast<int32_t>(_actual->RefId); }
    void RecordSnapshot() override { _recordable->RecordField("All", _actual->Coins); }
    void RecordChange() override {
        // Gives the tests a state in which recording fails.
        if (_actual->Coins < 0) throw Exception("in debt");
        RecordableExtensions::RecordChange(*_recordable, "Coins", _copy->Coins, _actual->Coins);
        RecordableExtensions::RecordDelta(*_recordable, "Coins", _copy->Coins, _actual->Coins);
    }
};

// Adds nothing but a type of its own, to show that views of different classes are not equal even
// over the same model.
struct OtherPurseView final : PurseView {
    using PurseView::PurseView;
};

struct Watched : IAnalyzable {
    Shared<Purse> Model = New<Purse>();
    // Each call makes a new view over the same model, so tracking twice could report twice if the
    // manager did not prevent it.
    Shared<IEmitsRecords> GetAnalyticsView() override { return New<PurseView>(Model); }
};

TEST(Analytics, AViewReportsEverythingThenChangesButNeverADefault) {
    const auto purse = New<Purse>();
    PurseView view(purse);
    // PopRecords takes the records out, so each report shows just what its own step added.
    const auto report = [&](int64_t coins) {
        purse->Coins = coins;
        return view.GetRecordable().PopRecords();
    };
    EXPECT_EQ(report(2), (Fields{{"All", "2"}}));
    EXPECT_EQ(report(2), Fields{});
    EXPECT_EQ(report(5), (Fields{{"Coins", "5"}, {"Coins_delta", "3"}}));
    // From 5 to 0: the new value is a default and is left out, but the difference of -5 is still
    // reported.
    EXPECT_EQ(report(0), (Fields{{"Coins_delta", "-5"}}));
    EXPECT_EQ(report(7), Fields{});
    // The copy still holds 0, as the 7 was skipped, so the delta is 9 and not 2.
    EXPECT_EQ(report(9), (Fields{{"Coins", "9"}, {"Coins_delta", "9"}})) << "a skipped report keeps the old copy";
    EXPECT_THROW(PurseView(nullptr), ArgumentException);

    const auto another = New<Purse>();
    another->RefId = purse->RefId + 1;
    EXPECT_TRUE(view.Equals(PurseView(purse)));
    EXPECT_FALSE(view.Equals(OtherPurseView(purse)));
    EXPECT_FALSE(view.Equals(PurseView(another)));
}

TEST(Analytics, DeltasWrapInTheirOwnType) {
    Testing::KeptRecord record;
    // INT32_MAX - (-1) is 2^31, which wraps to -2^31 in 32 bits. The next line wraps in 64 bits to
    // 1. A difference of zero records nothing.
    RecordableExtensions::RecordDelta(record, "Rank", int32_t{-1}, INT32_MAX);
    RecordableExtensions::RecordDelta(record, "Gold", INT64_MAX, INT64_MIN);
    RecordableExtensions::RecordDelta(record, "Same", 3.5, 3.5);
    EXPECT_EQ(record.PopRecords(), (Fields{{"Rank_delta", "-2147483648"}, {"Gold_delta", "1"}}));
    EXPECT_FALSE(record.HasRecords());
}

TEST(Analytics, AScopeLastsOneTrackedCommandBeyondItsEnd) {
    Testing::ModelHostOf<Sample::Hero> host;
    const Sample::EarnCommand earn(host.Root()->Purse, 3);
    // Ending a scope that was not started does no harm.
    host.Analytics.Scope().EndScope();
    host.Analytics.Scope().StartScope(9);
    host.RunFromBytes(earn);
    host.RunFromBytes(earn);
    host.Analytics.Scope().EndScope();
    // Sends no event and does not use up the one command that the ended scope still covers. The
    // next earn still carries 9, the one after it nothing.
    host.RunFromBytes(SubscribeInboxCommand());
    host.RunFromBytes(earn);
    host.RunFromBytes(earn);

    const auto& events = host.Services.AnalyticsEvents;
    EXPECT_THAT(events.Select([](const auto& event) { return event.Properties.ValueOr("scope_id"); }),
                ElementsAre("9", "9", "9", ""));
    // The field is missing altogether once the scope is over, not present and empty.
    EXPECT_EQ(events.back().Properties,
              (Fields{{"coins", "3"}, {"command_type", "EarnCommand"}, {"command_time", "1700000000000"}}));
}

TEST(Analytics, ATrackedModelIsReportedOnceUntilItsViewFails) {
    struct Tracking : AnalyticsManager {
        using AnalyticsManager::Track;
    } manager;
    Testing::ModelHostOf<Sample::Hero> host;
    manager.Context = &host.Context();
    const auto watched = New<Watched>();
    const auto extra = New<Testing::KeptRecord>();
    extra->RecordField("Gift", true);
    manager.Track(watched, nullptr);
    // Tracking the same object again adds the extra record to the existing entry: one set of
    // fields holds both Gift and All.
    manager.Track(watched, extra);

    // At -1 the view throws, which gives one warning. The view is then dropped, so 2 coins are no
    // longer reported, although an event is still sent.
    for (const int64_t coins : {1, -1, 2}) {
        watched->Model->Coins = coins;
        manager.SendEvents();
    }
    const auto& events = host.Services.AnalyticsEvents;
    EXPECT_THAT(events[0].Treemap.At("Purse"), ElementsAre(Fields{{"Gift", "True"}, {"All", "1"}}));
    EXPECT_THAT(host.Services.Warnings, ElementsAre(testing::HasSubstr("message: in debt")));
    EXPECT_TRUE(events[2].Treemap.empty());
}

}  // namespace
}  // namespace Lumo::Sdk::Analytics
