/*
 * Fills a card with the terms of one support mission and the players who have sent teams to it.
 * Show reads everything from the mission it is given and keeps nothing of it, so it has to be
 * called again when the mission changes.
 */
#include "game/missions/underfire/UnderfireSupportCard.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/missions/AlignmentIcon.h"
#include "game/missions/MissionScreens.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/rewards/RewardItem.h"
#include "model/economy/RewardEntry.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"

namespace Velmora {
namespace {

// A participant belongs to a support mission by the number stored with it, counted from 1.
List<std::string> SendersOf(const Model::UnderfireMissionSharedModel& mission, int32_t number) {
    List<std::string> names;
    for (const auto& participant : mission.Participants) {
        if (participant.SupportMission == number) names.Add(participant.PlayerName);
    }
    return names;
}

}  // namespace

DESCRIBE(UnderfireSupportCard) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_alignment, _instruction, _teamsSent, _reward, _send)
        .FIELDS(_slots, _filled);
}

// The number must name an existing support mission, as it is used as an index without a check: 1
// reads entry 0.
bool UnderfireSupportCard::HasRoom(const Model::UnderfireMissionSharedModel& mission, int32_t number) {
    return SendersOf(mission, number).Count() < mission.SupportMissions[number - 1].Slots;
}

void UnderfireSupportCard::Show(const Model::UnderfireMissionSharedModel& mission, int32_t number, bool mayJoin) {
    const auto& terms = mission.SupportMissions[number - 1];
    const List<std::string> senders = SendersOf(mission, number);
    _alignment->SetSprite(AlignmentIcon(terms.AlignmentRequirement));
    _instruction->SetText(Texts().GetText("LOC_UI_INSTRUCTION_SUPPORT_MISSION", terms.Slots));
    _teamsSent->SetText(senders.empty() ? Texts().GetText("LOC_UI_UNDERFIRE_NO_TEAMS")
                                        : Texts().GetText("LOC_UI_UNDERFIRE_SENDERS", Strings::Join(senders, ", ")));
    // Marks are limited to the objects the card has, while the instruction above names the full
    // number of places.
    UXHelpers::ShowFirst(_slots, std::min(terms.Slots, _slots.Count()));
    UXHelpers::ShowFirst(_filled, std::min(senders.Count(), _filled.Count()));
    MissionScreens::ShowRewards({_reward}, terms.Rewards->Items());
    // Permission from the caller is not enough: the button also needs a free place.
    _send->SetActive(mayJoin && HasRoom(mission, number));
}

}  // namespace Velmora
