#include <gmock/gmock.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/platform/Application.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/Preferences.h"
#include "support/core/CapturedLog.h"
#include "support/core/FailingFile.h"
#include "support/core/Failure.h"
#include "support/core/LongPath.h"
#include "support/core/ScopedVariable.h"
#include "support/engine/TemporaryDevice.h"

namespace Engine {
namespace {

using namespace Testing;
using testing::HasSubstr;
namespace fs = std::filesystem;

TEST(Folders, FollowTheXdgVariablesAndAreOwnerOnly) {
    const TemporaryFolder root;
    const ScopedVariable home("HOME", root / "home");
    const ScopedVariable data("XDG_DATA_HOME", root / "xdg");
    const ScopedVariable cache("XDG_CACHE_HOME", "relative/is/ignored");

    EXPECT_EQ(Folders::PersistentData(), root / "xdg/velmora");
    EXPECT_EQ(Folders::TemporaryCache(), root / "home/.cache/velmora");
    EXPECT_EQ(fs::status(root / "xdg/velmora").permissions(), fs::perms::owner_all);

    Files::Write(root / "file", {});
    const ScopedVariable blocked("XDG_DATA_HOME", root / "file");
    EXPECT_TRUE(FailureOf(Folders::PersistentData).starts_with("Cannot create the folder"));
}

TEST(InstanceLock, AdmitsOneHolderAtATime) {
    const TemporaryFolder folder;
    std::optional<InstanceLock> first(folder.Root());
    const auto lockAgain = [&] { InstanceLock second(folder.Root()); };

    EXPECT_EQ(FailureOf(lockAgain), "Another copy is already running on " + folder.Root().string() + ": process " +
                                        std::to_string(getpid()) + " (" + program_invocation_short_name + ")");
    first.reset();
    EXPECT_NO_THROW(lockAgain());
}

/// A copy that was closed but still saves is told apart from one that plays, by what it told, and only while it holds
/// the folder; a start that waits for it takes the folder once it is let go.
TEST(InstanceLock, TellsACopyThatSavesBeforeItsEndFromOneThatPlays) {
    const TemporaryFolder folder;
    std::optional<InstanceLock> first = InstanceLock::TryToTake(folder.Root());
    ASSERT_TRUE(first);
    EXPECT_FALSE(InstanceLock::TryToTake(folder.Root()));
    EXPECT_FALSE(InstanceLock::IsHolderSavingBeforeItsEnd(folder.Root()));
    EXPECT_EQ(InstanceLock::HolderOf(folder.Root()),
              "process " + std::to_string(getpid()) + " (" + program_invocation_short_name + ")");

    first->TellSavingBeforeTheEnd();
    EXPECT_TRUE(InstanceLock::IsHolderSavingBeforeItsEnd(folder.Root()));
    const TemporaryFolder other;
    EXPECT_FALSE(InstanceLock::IsHolderSavingBeforeItsEnd(other.Root())) << "another folder's copy";
    first.reset();
    EXPECT_FALSE(InstanceLock::IsHolderSavingBeforeItsEnd(folder.Root()));
    EXPECT_TRUE(InstanceLock::TryToTake(folder.Root()));
}

TEST(Preferences, KeepOneKindPerKeyAndSurviveOnlyWhenSaved) {
    const TemporaryDevice device;
    Preferences::SetString("music", "loud");
    Preferences::SetInt("music", -3);
    Preferences::SetString("name", "Zoë \"Z\"\n\xFF");
    Preferences::SetInt("gone", 1);
    Preferences::DeleteKey("gone");
    Preferences::Save();
    Preferences::SetInt("unsaved", 1);
    Preferences::Reload();

    EXPECT_EQ(Preferences::GetInt("music", 1), -3);
    EXPECT_EQ(Preferences::GetString("music", "none"), "none");
    EXPECT_EQ(Preferences::GetString("name"), "Zoë \"Z\"\n\uFFFD");
    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_FALSE(Preferences::HasKey("unsaved"));
}

/// Cut short, emptied, of another shape, or with text that is not UTF-8, which reading would mend and the next save
/// write over: the bytes are set aside as they are.
TEST(Preferences, ADamagedFileIsSetAside) {
    for (const std::string damaged : {"", R"({"Integers":{"a":1},"Texts":{"b)", R"({"Integers":[1]})",
                                      "{\"Integers\":{\"a\":1},\"Texts\":{\"b\":\"Zo\xEB\"}}"}) {
        const TemporaryDevice device;
        const CapturedLog log;
        Files::Write(Folders::PersistentData() / "preferences.json", AsBytes(damaged));

        EXPECT_EQ(Preferences::GetInt("a", 7), 7);
        Preferences::SetInt("a", 2);
        Preferences::Save();
        EXPECT_TRUE(log.Mentions("damaged"));
        EXPECT_EQ(Files::ReadText(Folders::PersistentData() / "preferences.json.damaged"), damaged);
    }
}

/// A file that is there but cannot be read is neither missing nor damaged: it holds who the player is, so nothing is
/// written over it, nor moved, until it reads again.
TEST(Preferences, AFileThatCannotBeReadIsToldAndNothingIsWrittenOverIt) {
    for (const int reason : {EIO, EACCES, ESTALE}) {
        const TemporaryDevice device;
        const CapturedLog log;
        Preferences::SetString("Player_ID", "Marlow");
        Preferences::Save();
        Preferences::Writer().Finish();
        Preferences::Reload();
        const Bytes before = Files::Read(Preferences::File());
        {
            const FailingFile failing(Preferences::File(), reason);
            EXPECT_EQ(Preferences::GetString("Player_ID", "none"), "none");
            EXPECT_THAT(Preferences::Unreadable(), testing::Optional(HasSubstr(std::strerror(reason))));
            EXPECT_FALSE(Preferences::FindDamage());
            Preferences::SetString("Player_ID", "Somebody else");
            Preferences::Save();
            Preferences::Writer().Finish();
            EXPECT_TRUE(log.Mentions("cannot be read"));
        }
        EXPECT_EQ(Files::Read(Preferences::File()), before) << std::strerror(reason);
        EXPECT_FALSE(exists(Preferences::DamagedFile()));
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetString("Player_ID"), "Marlow") << "read again";
        EXPECT_FALSE(Preferences::Unreadable());
    }
}

/// Near the longest path that the system takes, the preferences, or the place for damaged ones, cannot even be looked
/// for. That is no damage: there are none, and saving them fails as any other save that cannot be written.
TEST(Preferences, AFolderWhosePathIsTooLongForThemHoldsNone) {
    for (const size_t length : {4075, 4083}) {
        const TemporaryDevice device;
        Folders::Override({FolderOfLength(Folders::PersistentData(), length), Folders::TemporaryCache()});
        Preferences::Reload();
        const CapturedLog log;

        EXPECT_EQ(Preferences::GetInt("a", 7), 7);
        EXPECT_FALSE(Preferences::FindDamage());
        Preferences::SetInt("a", 2);
        Preferences::Save();
        Preferences::Writer().Finish();
        EXPECT_THAT(log.Messages(), testing::ElementsAre(testing::HasSubstr("Cannot save the preferences"))) << length;
    }
}

TEST(Preferences, WhatAQuitHandlerStoresIsSavedEvenIfItThenThrows) {
    const TemporaryDevice device;
    const CapturedLog log;
    const EventToken token = Application::Quitting().Add([] {
        Preferences::SetInt("left", 1);
        throw Exception("late trouble");
    });
    Application::Quit();
    Application::Quitting().Remove(token);

    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("left"), 1);
    EXPECT_TRUE(log.Mentions("late trouble"));
}

}  // namespace
}  // namespace Engine
