#pragma once

#include <string>

#include "core/Optional.h"
#include "core/io/Files.h"
#include "engine/platform/SaveWriter.h"

/// Small settings of this device, kept in one file of the persistent-data folder and read on first use. A key holds an
/// integer or a text; read as the other kind it gives the fallback. Main thread only.
namespace Engine::Preferences {

int GetInt(const std::string& key, int fallback = 0);
std::string GetString(const std::string& key, const std::string& fallback = {});
void SetInt(const std::string& key, int value);
void SetString(const std::string& key, const std::string& value);

bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();

/// Replaces the file in one step when something changed, on a thread of its own: it returns at once, and the file is
/// written when the disk takes it, before the run ends. A failure is logged and told to `SaveHealth`. Pausing and
/// quitting save as well.
void Save();

/// The writer of the file, of this run.
SaveWriter& Writer();

/// Forgets what was not saved; the next use reads the file again.
void Reload();

/// Why the file could not be read, when it is there but the disk does not let it be read (an error of the disk, a
/// file closed to the game). The values are then empty, and nothing is written over the file until a `Reload` reads
/// it.
Optional<std::string> Unreadable();

/// The file, when it was found damaged: cut short, emptied, not valid UTF-8, or a folder. A damaged file is moved to
/// `DamagedFile` as it is read, so that no save replaces it, and waits there to be set aside with the damaged save and
/// told (docs/shell.md).
Optional<Path> FindDamage();
Path DamagedFile();

/// Where the preferences are kept.
Path File();

}  // namespace Engine::Preferences
