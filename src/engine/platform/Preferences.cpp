#include "engine/platform/Preferences.h"

#include <optional>

#include "core/Core.h"
#include "core/io/Files.h"
#include "core/logging/Console.h"
#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "core/types/Json.h"
#include "engine/platform/Folders.h"
#include "engine/platform/SaveHealth.h"

namespace Engine::Preferences {

/// The contents of the file.
struct Stored {
    static void Describe(TypeBuilder<Stored>& type);

    OrderedMap<std::string, int> Integers;
    OrderedMap<std::string, std::string> Texts;
};

DESCRIBE(Stored) {
    type.FIELDS(Integers, Texts);
}

namespace {

std::optional<Stored> s_values;
bool s_changed = false;

Stored Read() {
    const Path file = File();
    try {
        return Files::Exists(file) ? Json::Read<Stored>(Files::ReadText(file)) : Stored();
    } catch (const std::exception& error) {
        const Path aside = DamagedFile();
        std::error_code ignored;
        std::filesystem::rename(file, aside, ignored);
        Console::LogWarning(
            Format("The preferences are damaged and were moved to {0}: {1}", aside.string(), error.what()));
        return {};
    }
}

Stored& Values() {
    if (!s_values) s_values = Read();
    return *s_values;
}

Stored& ValuesToChange() {
    s_changed = true;
    return Values();
}

}  // namespace

int GetInt(const std::string& key, int fallback) {
    const int* value = Values().Integers.Find(key);
    return value ? *value : fallback;
}

std::string GetString(const std::string& key, const std::string& fallback) {
    const std::string* value = Values().Texts.Find(key);
    return value ? *value : fallback;
}

void SetInt(const std::string& key, int value) {
    Values().Texts.Remove(key);
    ValuesToChange().Integers.Set(key, value);
}

void SetString(const std::string& key, const std::string& value) {
    Values().Integers.Remove(key);
    // Mended here, because one broken text would keep the whole file from being written.
    ValuesToChange().Texts.Set(key, Strings::FromCharacters(Strings::ToCharacters(value)));
}

bool HasKey(const std::string& key) {
    return Values().Integers.Find(key) || Values().Texts.Find(key);
}

void DeleteKey(const std::string& key) {
    ValuesToChange().Integers.Remove(key);
    ValuesToChange().Texts.Remove(key);
}

void DeleteAll() {
    ValuesToChange() = {};
}

void Save() {
    if (!s_changed) return;
    SaveProblem problem = SaveProblem::None;
    try {
        Files::WriteAtomically(File(), AsBytes(Json::Write(Values())));
        s_changed = false;
    } catch (const std::exception& error) {
        Console::LogError(Format("Cannot save the preferences: {0}", error.what()));
        problem = SaveProblemOf(error);
    }
    // They hold the player's credential, so the player hears of it as of the models; written whole once more when
    // the disk comes back, since a reload meanwhile may have forgotten what was changed.
    SaveHealth::Tell("preferences", problem, [] {
        s_changed = true;
        Save();
    });
}

void Reload() {
    s_values.reset();
    s_changed = false;
}

Optional<Path> FindDamage() {
    Values();
    if (!Files::Exists(DamagedFile())) return std::nullopt;
    return File();
}

Path File() {
    return Folders::PersistentData() / "preferences.json";
}

Path DamagedFile() {
    return Path(File()) += ".damaged";
}

}  // namespace Engine::Preferences
