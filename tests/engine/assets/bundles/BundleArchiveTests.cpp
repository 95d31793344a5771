/*
 * Packs a small set of files in memory, reads it back through BundleArchive, then alters the
 * packed bytes one way at a time and expects Verify to fail with a telling reason. The three
 * sample files cover a compressible text, an entry kept uncompressed, and an empty file with a
 * non-ASCII name.
 */
#include <gmock/gmock.h>

#include "core/io/Bytes.h"
#include "core/text/Strings.h"
#include "engine/assets/bundles/BundleArchive.h"
#include "engine/assets/bundles/BundleWriter.h"
#include "support/core/Failure.h"
#include "support/core/ScopedVariable.h"

namespace Engine {
namespace {

using namespace Testing;
using testing::HasSubstr;

const std::map<std::string, std::string> c_files{
    {"aa/one.txt", std::string(5000, 'x')}, {"aa/two.png", "stored as it is"}, {"ä", ""}};

/// Rewrites the first file's inflated size, in its own header and in the directory.
std::string ClaimingSize(std::string zip, std::uint32_t size) {
    // In the ZIP format the inflated size sits 22 bytes into a local header and 24 bytes into a
    // directory entry. Both must agree, or the mismatch would be what gets reported.
    std::memcpy(&zip[22], &size, sizeof size);
    std::memcpy(&zip[zip.find("PK\1\2") + 24], &size, sizeof size);
    return zip;
}

TEST(BundleArchive, ReadsBackWhatWasPackedTheSameWayAnywhere) {
    const PackedBundle packed = PackBundle(c_files);
    const BundleArchive archive(packed.Bytes);
    std::map<std::string, std::string> read;
    for (const std::string& path : archive.List()) read[path] = archive.Read(path);
    EXPECT_EQ(read, c_files);
    EXPECT_LT(packed.Bytes.size(), 1000u);

    // Another time zone must not alter the hash, so no local time may leak into it.
    const ScopedVariable zone("TZ", "XXX-13");
    EXPECT_EQ(PackBundle(c_files).VersionHash, packed.VersionHash);
    read["ä"] = "changed";
    EXPECT_NE(PackBundle(read).VersionHash, packed.VersionHash);
}

TEST(BundleArchive, RefusesWhatIsDamagedOrHostile) {
    const std::string good = PackBundle(c_files).Bytes;
    // Each replacement has the length of what it replaces, so the ZIP offsets stay valid and only
    // the intended check can fail. Changing "stored as" works because that entry is not
    // compressed. The file really inflates to 5000 bytes, so claims of 10 and 6000 are wrong in
    // both directions.
    const std::pair<std::string, const char*> cases[] = {
        {"", "empty"},
        {good.substr(0, good.size() - 10), "Bad bundle"},
        {Strings::Replace(good, "stored as", "STORED AS"), "damaged"},
        {Strings::Replace(good, "aa/one", "../one"), "not allowed"},
        {Strings::Replace(good, "aa/one", "/a/one"), "not allowed"},
        {Strings::Replace(good, "aa/one", "..\\one"), "not allowed"},
        {Strings::Replace(good, "aa/two.png", "aa/one.txt"), "Bad bundle"},
        {ClaimingSize(good, 200'000'000), "too large"},
        {ClaimingSize(good, 10), "damaged"},
        {ClaimingSize(good, 6000), "damaged"},
    };
    for (const auto& [bytes, reason] : cases)
        EXPECT_THAT(FailureOf([&] { BundleArchive(bytes).Verify(); }), HasSubstr(reason));
    EXPECT_ANY_THROW(PackBundle({{"../outside", ""}}));
}

}  // namespace
}  // namespace Engine
