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
/// Why the file that is there could not be read. Until it is read, nothing is written over it.
Optional<std::string> s_unreadable;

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

/// A file that is not there holds none, and so does one that cannot even be looked for, in a folder whose path leaves
/// no room for its name: nothing can have been written there either.
bool IsMissing(const std::error_code& reason) {
    return reason == std::errc::no_such_file_or_directory || reason == std::errc::not_a_directory ||
           reason == std::errc::filename_too_long;
}

/// One that cannot be read, though it is there (the disk's error, a file closed to the game), is neither missing nor
/// damaged: it holds who the player is, and is left as it is.
std::optional<Bytes> ReadIfThere(const Path& file) {
    try {
        return Files::Read(file);
    } catch (const FileSystemException& error) {
        if (IsMissing(error.Reason)) return std::nullopt;
        // A folder in its place is damage.
        if (error.Reason == std::errc::is_a_directory) throw;
        Console::LogError(
            Format("The preferences cannot be read, and nothing is written over them: {0}", error.what()));
        s_unreadable = error.what();
        return std::nullopt;
    }
}

Stored Read() {
    const Path file = File();
    // What was handed over last is what was saved, though it may not be on the disk yet.
    if (const Optional<Bytes> saved = Writer().Find(file.parent_path(), file.filename())) {
        return Json::Read<Stored>(AsText(*saved));
    }
    try {
        const std::optional<Bytes> bytes = ReadIfThere(file);
        if (!bytes) return {};
        // The reader would mend broken text, and the next save would write the mended text over the bytes.
        if (!Strings::IsValidUtf8(AsText(*bytes))) throw FormatException("They are not valid UTF-8");
        return Json::Read<Stored>(AsText(*bytes));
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
    if (!s_changed || Unreadable()) return;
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
    s_unreadable.reset();
}

Optional<std::string> Unreadable() {
    Values();
    return s_unreadable;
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
