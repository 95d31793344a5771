#pragma once

#include "core/Core.h"
#include "core/io/Files.h"
#include "engine/platform/SaveWriter.h"
#include "service/commands/Services.h"

namespace Lumo::Sdk {

using Engine::SaveWriter;

/// Offline, keeps the discovery records that commands save as JSON files of the persistent-data folder. Online it does
/// nothing: the game service keeps them. File errors are thrown, except where it says otherwise.
class DeviceDiscoveryService final : public IDiscoveryService {
public:
    explicit DeviceDiscoveryService(bool offline) : _offline(offline) {}

    bool TryCreateDiscoverable(DiscoverySink sink, Guid id, const IDiscoverable& record) override;
    bool TryCreateDiscoverable(DiscoverySink sink, const std::string& id, const IDiscoverable& record) override;
    void SaveDiscoverable(DiscoverySink sink, Guid id, const IDiscoverable& record) override;
    void SaveDiscoverable(DiscoverySink sink, const std::string& id, const IDiscoverable& record) override;
    void SaveDiscoverable(Guid id, const IDiscoverable& record) override;
    void SaveDiscoverable(const std::string& id, const IDiscoverable& record) override;

    Optional<Bytes> LoadDiscoverable(DiscoverySink sink, const std::string& id) const;

    /// Saves without a sink, as `SaveDiscoverable` does, but hands the file to the run's writer of records and returns
    /// at once: for a record that changes in play, as the player's own does at every enemy defeated. Whether the
    /// writing works is told to `Engine::SaveHealth`, and a record that could not be written goes with the next one or
    /// is handed over again on its timer.
    void KeepDiscoverable(const std::string& id, const IDiscoverable& record) const;

    /// A record that was saved without a sink, by its class's short name; one that is kept but not yet written is
    /// served as it was handed over.
    Optional<Bytes> FindDiscoverable(std::string_view typeName, const std::string& id) const;

    /// Moves the file of a record saved without a sink out of the way, to the same name with ".damaged" after it,
    /// where it replaces an earlier one: for a record that cannot be used and should not be written over unseen.
    void SetDiscoverableAside(std::string_view typeName, const std::string& id) const;

    static void ClearAllPlayerDiscoverables();

    /// The writer of this run's kept records.
    static SaveWriter& Writer();

private:
    /// `sink` is a sink's name or a record class's.
    static Path GetDiscoveryPath(std::string_view sink, const std::string& id);
    void Save(std::string_view sink, const std::string& id, const IDiscoverable& record) const;

    bool _offline;
};

}  // namespace Lumo::Sdk
