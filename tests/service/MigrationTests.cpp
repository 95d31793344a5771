/*
 * Runs model migrations against a small diary model whose steps write down the version they lead
 * to, so the stored text shows which steps ran and in what order. The migrations are registered
 * globally at namespace scope, and the service under test finds its way through them from the
 * version in an envelope. Further tests cover versions that have no way forward, a host that
 * migrates while loading, and sets of migrations that contradict themselves.
 */
#include <gmock/gmock.h>

#include "core/types/Describe.h"
#include "service/host/ModelEnvelope.h"
#include "service/migration/ModelMigrationService.h"
#include "service/serialization/JsonSerializer.h"
#include "support/core/Failure.h"
#include "support/service/ModelHost.h"

namespace Lumo::Sdk {
namespace {

using Testing::FailureOf;

struct Diary : PrimaryModel {
    std::string Steps;

    static void Describe(TypeBuilder<Diary>& type);
};

DESCRIBE(Diary) {
    type.Base<PrimaryModel>().FIELDS(Steps);
}

/// Notes its target in the diary.
template <class T, Version To, Version... From>
struct Step : IModelMigrationOf<T> {
    // One step may start from several versions; Oldest takes both 0.0.0 and 0.9.0 to 0.11.0.
    std::vector<Version> MigratesFrom() const override { return {From...}; }
    std::optional<Version> MigratesTo() const override { return To; }
    // Input and output are both payloads with their type name, so the result of one step can be
    // fed to the next. Each step appends, so a diary that passes through 0.11.0 and then 4.0.0
    // ends as ">0.11.0>4.0.0".
    Bytes Migrate(ByteView data, const ModelMigrationContext& context) const override {
        const auto diary = context.Serializer->DeserializeWithType<Diary>(data);
        diary->Steps += '>' + To.ToString();
        return context.Serializer->SerializeWithType(diary);
    }
};

using Newest = Step<Diary, Version{4, 0, 0}, Version{0, 11, 0}>;
using Oldest = Step<Diary, Version{0, 11, 0}, Version{}, Version{0, 9, 0}>;
using DeadEnd = Step<Diary, Version{2, 0, 0}, Version{1, 0, 0}>;
// The later step is registered before the earlier one, yet the chains expected below run from old
// to new.
REGISTER_MIGRATION(Newest);
REGISTER_MIGRATION(Oldest);
REGISTER_MIGRATION(DeadEnd);

struct Migration : testing::Test {
    const JsonSerializer Serializer;
    Testing::FakeServices Services;
    // Holds a pointer to Serializer and the logging service of Services, so both must stay
    // declared above it.
    ModelMigrationService Service{{&Serializer, Services.LoggingService()}};

    ModelEnvelope DiaryAt(std::string version) {
        return {std::move(version), &TypeOf<Diary>(), Serializer.SerializeWithType(Diary())};
    }
};

TEST_F(Migration, RunsTheChainFromTheStoredVersion) {
    // Until WithModel names the type, the service leaves its envelopes alone and returns false,
    // even at a version that has a migration.
    ModelEnvelope unsupported = DiaryAt("0.0.0");
    EXPECT_FALSE(Service.MigrateIfNeeded(unsupported));

    Service.WithModel<Diary>();
    const std::pair<std::string, std::string> cases[] = {
        {"0.0.0", ">0.11.0>4.0.0"},
        {"0.9", ">0.11.0>4.0.0"},
        {"0.11.0.7", ">4.0.0"},
        {"1.0.0", ">2.0.0"},
        {"4.0.0", ""},
    };
    for (const auto& [version, steps] : cases) {
        ModelEnvelope envelope = DiaryAt(version);
        // The result tells whether a step ran, so a diary already at 4.0.0 gives false and keeps
        // its empty text.
        EXPECT_EQ(Service.MigrateIfNeeded(envelope), !steps.empty()) << version;
        EXPECT_EQ(Serializer.DeserializeWithType<Diary>(envelope.Payload)->Steps, steps) << version;
        EXPECT_EQ(envelope.ModelVersion, "4.0.0") << version;
    }
}

TEST_F(Migration, RefusesAVersionOffThePath) {
    Service.WithModel<Diary>();
    // 5.0.0 lies above the newest version. 0.5.0 lies within the range but is neither source nor
    // target of a step, and it is not rounded to a neighbour; the message lists sources and
    // targets together in ascending order.
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "received invalid version 'abc'"},
        {"1.-1", "received invalid version '1.-1'"},
        {"1.0.99999999999", "A number of version '1.0.99999999999' is too large"},
        {"99999999999.0", "A number of version '99999999999.0' is too large"},
        {"5.0.0", "version 5.0.0) yet newest known version is 4.0.0"},
        {"0.5.0", "Known data versions for the type are: 0.0.0, 0.9.0, 0.11.0, 1.0.0, 2.0.0, 4.0.0"},
    };
    for (const auto& [version, message] : cases) {
        ModelEnvelope envelope = DiaryAt(version);
        EXPECT_THAT(FailureOf([&] { Service.MigrateIfNeeded(envelope); }), testing::EndsWith(message));
    }
}

TEST_F(Migration, TheHostMigratesWhatItLoadsAndStampsWhatItSaves) {
    Testing::ModelHostOf<Diary> plain;
    // This host was given no migration service here, yet its save carries the newest version its
    // model's migrations define.
    EXPECT_EQ(ModelEnvelope::Load(plain.Save().At(""), nullptr).ModelVersion, "4.0.0");

    ModelManager host(Serializer, {}, plain.Content, plain.Analytics, &Service.WithModel<Diary>(),
                      ModelManager::Keep::LiveModels);
    // A bare payload has no envelope and so counts as version 0.0.0, which sends it through the
    // whole chain. The load hands back the migrated model as new bytes in an envelope.
    const auto rewritten = host.LoadPrimaryModel(Serializer.SerializeWithType(Diary()));
    EXPECT_EQ(host.Primary().Cast<Diary>()->Steps, ">0.11.0>4.0.0");
    EXPECT_EQ(ModelEnvelope::Load(rewritten.value(), nullptr).ToString(),
              "ModelEnvelope (Lumo.Sdk.Diary version 4.0.0)");
}

// The number only makes distinct types, so that each contradiction below stays with a type of its
// own and Diary's migrations keep working.
template <int>
struct Faulty {
    static void Describe(TypeBuilder<Faulty>&) {}
};
REGISTER_TYPE(Faulty<0>);
REGISTER_TYPE(Faulty<1>);
REGISTER_TYPE(Faulty<2>);
using Twice = Step<Faulty<0>, Version{1, 0, 0}, Version{}, Version{}>;
using Standstill = Step<Faulty<1>, Version{}, Version{}>;
using Backwards = Step<Faulty<2>, Version{}, Version{1, 0, 0}>;
// Twice names 0.0.0 as a source two times, Standstill goes from 0.0.0 to itself, and Backwards
// goes from 1.0.0 down to 0.0.0.
REGISTER_MIGRATION(Twice);
REGISTER_MIGRATION(Standstill);
REGISTER_MIGRATION(Backwards);

TEST_F(Migration, ContradictoryMigrationsFailTheScanAndLeaveNoVersion) {
    const std::pair<const TypeInfo*, const char*> cases[] = {
        {&TypeOf<Faulty<0>>(), "Multiple migrations define migration from 0.0.0"},
        {&TypeOf<Faulty<1>>(), "Migration Standstill defines version 0.0.0 as both source and target"},
        {&TypeOf<Faulty<2>>(), "Migration Backwards defines migration from 1.0.0 to 0.0.0."},
    };
    for (const auto& [type, message] : cases) {
        // The order of the two calls matters: the first scans the type's migrations and throws,
        // the second finds the scan done and returns no version without throwing again.
        EXPECT_THAT(FailureOf([&] { ModelMigrationService::GetCurrentModelVersion(*type); }),
                    testing::StartsWith(message));
        EXPECT_FALSE(ModelMigrationService::GetCurrentModelVersion(*type));
    }

    // Without a current version, every stored version is too new.
    Service.WithModel<Faulty<0>>();
    // The message ends right after "is " because there is no newest version to print.
    ModelEnvelope envelope{"0.0.0", &TypeOf<Faulty<0>>(), {}};
    EXPECT_THAT(FailureOf([&] { Service.MigrateIfNeeded(envelope); }),
                testing::EndsWith("version 0.0.0) yet newest known version is "));
}

}  // namespace
}  // namespace Lumo::Sdk
