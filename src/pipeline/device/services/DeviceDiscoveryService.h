#pragma once

#include "core/Core.h"
#include "core/io/Files.h"
#include "service/commands/Services.h"

namespace Lumo::Sdk {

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

    /// Saves without a sink, as `SaveDiscoverable` does, but as a file of the player's save: for the player's own
    /// record, which changes in play, at every enemy defeated, and which only this device keeps. It is handed to the
    /// save's writer (`DeviceStorageService::SaveFiles`) and returns at once; the save's record vouches for it.
    void KeepDiscoverable(const std::string& id, const IDiscoverable& record) const;

    /// A record that was saved without a sink, by its class's short name; one that is kept but not yet written is
    /// served as it was handed over. Throws `DamagedFileException` for a kept record that is not as it was saved.
    Optional<Bytes> FindDiscoverable(std::string_view typeName, const std::string& id) const;

    /// Throws `DamagedFileException` for a kept record that cannot be used, such as one of another player, so that the
    /// session ends and the save is told as damaged rather than written over.
    [[noreturn]] void RefuseDiscoverable(std::string_view typeName, const std::string& id,
                                         const std::string& why) const;

private:
    /// `sink` is a sink's name or a record class's.
    static Path GetDiscoveryPath(std::string_view sink, const std::string& id);
    void Save(std::string_view sink, const std::string& id, const IDiscoverable& record) const;

    bool _offline;
};

}  // namespace Lumo::Sdk
