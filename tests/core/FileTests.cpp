/*
 * Checks the byte encodings and the file functions, including how they fail. The Bytes tests
 * compare digests, Base64 and gzip with known results and damaged input. The Files tests work in a
 * temporary folder and use links, a pipe and special system files to bring about failures that
 * ordinary files would not.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "core/Errors.h"
#include "support/core/Failure.h"
#include "support/core/TemporaryFolder.h"

namespace {

using std::filesystem::perms;

TEST(Bytes, EncodingsMatchKnownValues) {
    EXPECT_EQ(ToHex(Md5(AsBytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToHex(Sha1(AsBytes("abc"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Crc32(AsBytes("123456789")), 0xCBF43926);
    // One, two and three bytes cover the paddings: two signs, one and none.
    for (const auto& [plain, coded] : {std::pair("", ""), {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}}) {
        EXPECT_EQ(ToBase64(AsBytes(plain)), coded);
        EXPECT_EQ(FromBase64(coded), ToBytes(plain));
    }
    // In turn: a wrong length, too much padding, data after the padding and a character outside
    // the alphabet.
    for (const char* coded : {"Zg=", "Z===", "Zg=v", "Z!9v"}) EXPECT_THROW(FromBase64(coded), FormatException) << coded;
}

TEST(Bytes, GunzipStopsAtItsLimitAndAtDamage) {
    const Bytes plain(100'000, 'a');
    const Bytes packed = Gzip(plain);
    EXPECT_EQ(Gunzip(packed, plain.size()), plain);
    // The limit is inclusive: 100,000 bytes pass at 100,000 and fail at 99,999.
    EXPECT_THROW(Gunzip(packed, plain.size() - 1), FormatException);
    EXPECT_THROW(Gunzip(ByteView(packed).first(packed.size() - 1), plain.size()), FormatException);
}

TEST(Files, AreOwnerOnlyAndAFailedReplacementKeepsTheOldBytes) {
    const Testing::TemporaryFolder folder;
    const Path file = folder / "a/b/save";
    Files::CreateFolders(file.parent_path());
    Files::WriteAtomically(file, AsBytes("old"));
    EXPECT_EQ(status(file).permissions(), perms::owner_read | perms::owner_write);
    EXPECT_EQ(status(folder / "a").permissions(), perms::owner_all);

    // The new bytes go to save.tmp before they replace the file. /dev/full refuses writes as if
    // the disk were full, so the failure comes before the old file is touched.
    create_symlink("/dev/full", folder / "a/b/save.tmp");
    EXPECT_THROW(Files::WriteAtomically(file, AsBytes("new")), IOException);
    EXPECT_EQ(Files::ReadText(file), "old");
}

/// A name from outside may lead anywhere: through a link to a file, which is read, to a pipe, which would block, or to
/// a file that holds more than it said when it was opened, as the kernel's own files do.
TEST(Files, ReadsARegularTextThroughALinkAndNoMoreThanItsLimit) {
    const Testing::TemporaryFolder folder;
    Files::Write(folder / "file", AsBytes("text"));
    create_symlink(folder / "file", folder / "link");
    EXPECT_EQ(Files::ReadRegularText(folder / "link", 4), "text");

    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    create_symlink(folder / "pipe", folder / "link to pipe");
    const auto failure = [](const Path& file, size_t limit) {
        return Testing::FailureOf([&] { Files::ReadRegularText(file, limit); });
    };
    EXPECT_THAT(failure(folder / "link to pipe", 4), testing::HasSubstr("is not a regular file"));
    EXPECT_THAT(failure(folder / "file", 3), testing::HasSubstr("is larger than 3 bytes"));
    const Path kernelFile = "/proc/self/status";
    ASSERT_TRUE(is_regular_file(kernelFile));
    // The case rests on this: with a reported size of 0, the limit can only be kept by counting
    // the bytes actually read.
    ASSERT_EQ(file_size(kernelFile), 0);
    EXPECT_THAT(failure(kernelFile, 16), testing::HasSubstr("is larger than 16 bytes"));
}

TEST(Files, TellsANameThatWouldLeaveItsFolder) {
    for (const char* name : {"a", "a/b", "a..b", "..a"}) EXPECT_TRUE(Files::IsContainedPath(name)) << name;
    // Only a whole component of two dots leaves the folder, not dots within a name, and a
    // backslash separates components too.
    for (const char* name : {"", "/a", "..", "a/../b", "a\\..\\b"}) EXPECT_FALSE(Files::IsContainedPath(name)) << name;
}

}  // namespace
