/*
 * Describes the fields of the inbox and its nested entry types, and holds no behaviour.
 */
#include "model/guilds/InboxModel.h"

#include "core/types/Describe.h"

namespace Velmora::Model::Guilds {

DESCRIBE(InboxModel::GuildResponse) {
    type.FIELDS(Time, GuildId, Request, Accepted, Processed);
}

DESCRIBE(InboxModel::KickNotification) {
    type.FIELDS(Time, GuildId);
}

DESCRIBE(InboxModel::BanNotification) {
    type.FIELDS(Time, GuildId);
}

DESCRIBE(InboxModel::GuildKick) {
    type.FIELDS(GuildId, Permanent);
}

// `GuildInvitations` holds `PendingGuildInvite`, which is described next to the guild model and so
// is missing above.
DESCRIBE(InboxModel) {
    type.Base<SharedModel>().FIELDS(OwnerId, GuildResponses, GuildInvitations, GuildKickNotifications,
                                    GuildBanNotifications, GuildKicks);
}

}  // namespace Velmora::Model::Guilds
