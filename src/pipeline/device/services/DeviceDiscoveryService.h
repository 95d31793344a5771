#pragma once

#include "core/Core.h"
#include "core/io/Files.h"
#include "service/commands/Services.h"

namespace Lumo::Sdk {

/// Offline, keeps the discovery records that commands save as JSON files of the persistent-data folder. Online it does
/// nothing: the game service keeps them. File errors are thrown.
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

    /// A record that was saved without a sink, by its class's short name.
    Optional<Bytes> FindDiscoverable(std::string_view typeName, const std::string& id) const;

    static void ClearAllPlayerDiscoverables();

private:
    /// `sink` is a sink's name or a record class's.
    static Path GetDiscoveryPath(std::string_view sink, const std::string& id);
    void Save(std::string_view sink, const std::string& id, const IDiscoverable& record) const;

    bool _offline;
};

}  // namespace Lumo::Sdk
