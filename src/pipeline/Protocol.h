#pragma once

#include "core/Core.h"

// The values that the client and the game service exchange. docs/protocol.md has the layouts of the messages.

namespace Lumo::Sdk {

constexpr size_t SessionIdSize = 18;

enum class ConnectionState { Disconnected, Connecting, Connected, Reconnecting };
ENUM_NAMES(ConnectionState, Disconnected, Connecting, Connected, Reconnecting);

/// The kinds of failure that the pipeline reports.
enum class SdkTransportError { Connection, CreateSession, ExecuteCommand, ForcedDisconnect, Unknown };
ENUM_NAMES(SdkTransportError, Connection, CreateSession, ExecuteCommand, ForcedDisconnect, Unknown);

enum class CreateSessionStatus : uint8_t {
    OK,
    PlayerNotFound,
    BadRequest,
    InternalServerError,
    DeviceTokenCreated,
    UpgradeRequired,
    ReconnectRequired,
    PlayerBanned,
    Maintenance = 255,
};
ENUM_NAMES(CreateSessionStatus, OK, PlayerNotFound, BadRequest, InternalServerError, DeviceTokenCreated,
           UpgradeRequired, ReconnectRequired, PlayerBanned, Maintenance);

enum class ResumeSessionStatus : uint8_t { OK, NotFound, Failed };
ENUM_NAMES(ResumeSessionStatus, OK, NotFound, Failed);

enum class ServerStatusSeverity : uint8_t { Info, Warning, Error };
ENUM_NAMES(ServerStatusSeverity, Info, Warning, Error);

enum class ServerStatusKind : uint8_t {
    Session,
    Maintenance,
    UpgradeVersion,
    VersionBlocked,
    DeviceBlocked,
    GeoBlocked,
    PlayerBlocked,
    AccountRestore,
    AnotherConnection,
    HostMaintenance,
};
ENUM_NAMES(ServerStatusKind, Session, Maintenance, UpgradeVersion, VersionBlocked, DeviceBlocked, GeoBlocked,
           PlayerBlocked, AccountRestore, AnotherConnection, HostMaintenance);

/// A notice from the service. One of severity `Error` ends the session.
struct ServerStatus {
    ServerStatusSeverity Severity = ServerStatusSeverity::Info;
    ServerStatusKind Type = ServerStatusKind::Session;
    int64_t RelativeTime = 0;
    std::string Message;
};

enum class AccountType { GameCenter = 1, GooglePlay = 2 };
ENUM_NAMES(AccountType, GameCenter, GooglePlay);

}  // namespace Lumo::Sdk
