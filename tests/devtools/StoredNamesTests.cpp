// This program links every library of the game, so it sees every described type the game has.
#include <gmock/gmock.h>

#include <cstdlib>
#include <map>

#include "core/Core.h"
#include "core/io/Files.h"
#include "core/text/Strings.h"
#include "core/types/TypeInfo.h"

namespace Velmora {
namespace {

/// The fixtures of the tests describe types of their own in these namespaces.
bool IsTestType(const TypeInfo& type) {
    const std::string name = Types::DottedName(type.Id());
    return name.starts_with("Testing.") || name.starts_with("Sample.");
}

/// Each type's stored name and base, then its own members in order, marking those that no file or message holds.
std::string StoredNames() {
    std::string listing =
        "# Every described type's stored name and base, and its own members in order. Saves, messages and scene files\n"
        "# hold these names: see docs/formats.md before changing one.\n";
    for (const TypeInfo* type : Types::All()) {
        if (IsTestType(*type)) continue;
        listing += type->FullName();
        if (type->Base()) listing += " : " + type->Base()->FullName();
        listing += '\n';
        for (const MemberInfo& member : type->Members()) {
            if (member.DeclaringType != type) continue;
            listing += Format("    {0}{1}\n", member.Name, member.IsStored ? "" : " (not stored)");
        }
    }
    return listing;
}

/// Each type's lines by the line that names it; the comment at the top is under "".
std::map<std::string, std::string> Entries(const std::string& listing) {
    std::map<std::string, std::string> entries;
    std::string* entry = &entries[""];
    for (const std::string& line : Strings::Split(listing, '\n')) {
        if (!line.empty() && line[0] != ' ' && line[0] != '#') entry = &entries[line];
        *entry += line + '\n';
    }
    return entries;
}

/// The types that only one side has, or that the sides list differently, marked `-` for the expected and `+` for
/// the actual.
std::string Differences(const std::string& expected, const std::string& actual) {
    const std::map<std::string, std::string> before = Entries(expected);
    const std::map<std::string, std::string> after = Entries(actual);
    const auto mark = [](const std::string& entry, std::string_view sign) {
        std::string marked;
        for (const std::string& line : Strings::Split(entry, '\n')) {
            if (!line.empty()) marked += Format("{0} {1}\n", sign, line);
        }
        return marked;
    };
    std::string differences;
    for (auto old = before.begin(), now = after.begin(); old != before.end() || now != after.end();) {
        if (now == after.end() || (old != before.end() && old->first < now->first)) {
            differences += mark(old++->second, "-");
        } else if (old == before.end() || now->first < old->first) {
            differences += mark(now++->second, "+");
        } else {
            if (old->second != now->second) differences += mark(old->second, "-") + mark(now->second, "+");
            ++old, ++now;
        }
    }
    return differences;
}

// A renamed class, a moved namespace or a reordered field changes what saves and peers read. To change one on
// purpose, run this test with VELMORA_WRITE_STORED_NAMES=1, which rewrites the file, and commit the file with it.
TEST(StoredNames, EveryDescribedTypeKeepsItsStoredNameAndMembers) {
    const std::string actual = StoredNames();
    if (std::getenv("VELMORA_WRITE_STORED_NAMES")) {
        Files::Write(STORED_NAMES, AsBytes(actual));
        GTEST_SKIP() << "Wrote " << STORED_NAMES;
    }
    const std::string expected = Files::ReadText(STORED_NAMES);
    EXPECT_TRUE(expected == actual) << STORED_NAMES << " differs:\n"
                                    << Differences(expected, actual)
                                    << "A change on purpose is written into it with VELMORA_WRITE_STORED_NAMES=1.";
}

}  // namespace
}  // namespace Velmora
