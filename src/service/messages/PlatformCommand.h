/*
 * Names the one-byte codes that tell protocol messages apart, and registers their names.
 * LumoMessageBuilder writes a command as its bare numeric value, so the numbers are part of the
 * wire format and both ends must agree on them.
 */
#pragma once

#include <cstdint>

#include "core/types/Enums.h"

namespace Lumo::Sdk {

/// The type byte of a protocol message.
enum class PlatformCommand : uint8_t {
    // The values are spelled out so that reordering the entries cannot change what is sent.
    CreateSession = 0,
    Heartbeat = 1,
    GetModelData = 2,
    ModelCommand = 3,
    CommandAcknowledgement = 4,
    CommandFailed = 5,
    Disconnect = 6,
    SharedCommand = 7,
    SharedMessage = 8,
    LoadSharedModel = 9,
    SubscribeBroker = 10,
    UnsubscribeBroker = 11,
    LoadContent = 12,
    LoadContentClientOnly = 13,
    LastReceivedMessageSequence = 14,
    ResumeSession = 15,
    Discover = 16,
    GetDiscoverable = 17,
    ServerStatus = 18,
    AccountEnable = 19,
    AccountRestore = 20,
    AccountOverwrite = 21,
    InboxMessage = 22,
    SupportCommand = 23,
    ClientAnalytics = 24,
    // A V2 or V3 entry has a number of its own beside the earlier one, so both stay distinct on
    // the wire.
    DiscoverV2 = 25,
    GetDiscoverableV2 = 26,
    AccountEnableV2 = 27,
    NotificationRegister = 28,
    LoadModel = 29,
    GetLeaderboard = 30,
    GetDiscoverableV3 = 31,
    DiscoverV3 = 32,
    // The highest value a byte can hold, well apart from the run of 0 to 32.
    Undefined = 255,
};
// The list is kept by hand, so a new command has to be added both above and here.
ENUM_NAMES(PlatformCommand, CreateSession, Heartbeat, GetModelData, ModelCommand, CommandAcknowledgement, CommandFailed,
           Disconnect, SharedCommand, SharedMessage, LoadSharedModel, SubscribeBroker, UnsubscribeBroker, LoadContent,
           LoadContentClientOnly, LastReceivedMessageSequence, ResumeSession, Discover, GetDiscoverable, ServerStatus,
           AccountEnable, AccountRestore, AccountOverwrite, InboxMessage, SupportCommand, ClientAnalytics, DiscoverV2,
           GetDiscoverableV2, AccountEnableV2, NotificationRegister, LoadModel, GetLeaderboard, GetDiscoverableV3,
           DiscoverV3, Undefined);

}  // namespace Lumo::Sdk
