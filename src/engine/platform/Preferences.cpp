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
#include "engine/scene/Host.h"
#include "engine/scene/PerHost.h"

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

void TellWritten(const std::exception_ptr& error);

/// Of this run: the file is written on a thread of its own, so that a pause or a quit never waits for the disk.
struct PreferencesWriter {
    PreferencesWriter() { SaveHealth::WatchUnwritten("preferences", Writer.UnwrittenWatch()); }

    SaveWriter Writer{[](const SaveWriter::Save& save, const Action<>& beforeStep) {
                          for (const auto& [name, bytes] : save.Files) {
                              beforeStep();
                              Files::WriteAtomically(save.Folder / name, bytes);
                          }
                      },
                      &TellWritten};
};

const FrameHook s_watchTheDisk{Phase::Platform, [] { Writer().Watch(); }};

/// They hold the player's credential, so the player hears of a failure as of the models'; written whole once more when
/// the disk comes back, since a reload meanwhile may have forgotten what was changed.
void TellWritten(const std::exception_ptr& error) {
    // They are saved again only once nothing handed over waits to be written.
    if (!error && Writer().HoldsUnwritten()) return;
    SaveProblem problem = SaveProblem::None;
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& failure) {
            Console::LogError(Format("Cannot save the preferences: {0}", failure.what()));
            problem = SaveProblemOf(failure);
        } catch (...) {
            problem = SaveProblem::Other;
        }
    }
    SaveHealth::Tell("preferences", problem, [] {
        s_changed = true;
        Save();
    });
}

Stored Read() {
    const Path file = File();
    // What was handed over last is what was saved, though it may not be on the disk yet.
    if (const Optional<Bytes> saved = Writer().Find(file.parent_path(), file.filename())) {
        return Json::Read<Stored>(AsText(*saved));
    }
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
    SaveWriter::Save save{.Folder = File().parent_path()};
    save.Files.Add(File().filename(), ToBytes(Json::Write(Values())));
    s_changed = false;
    try {
        Writer().Write(std::move(save));
    } catch (...) {
        TellWritten(std::current_exception());
    }
}

SaveWriter& Writer() {
    return PerHost<PreferencesWriter>().Writer;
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
