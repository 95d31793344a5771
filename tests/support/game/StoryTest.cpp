#include "support/game/StoryTest.h"

#include "engine/render/Camera.h"
#include "engine/scene/Colliders.h"
#include "game/shell/camera/MainCamera.h"
#include "game/story/dialogue/DialoguePopup.h"
#include "game/story/dialogue/NarrativeChoice.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterModel.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CampaignCommands.h"
#include "model/missions/cases/CaseCommands.h"

namespace Testing {

using namespace Velmora;
using Lumo::Sdk::ModelCommandContext;

void StoryTest::StartCase(int32_t caseId) {
    StartPastTutorial();
    Game().ProgressCaseFileMission(caseId);
}

void StoryTest::GatherIntel() {
    Change([](ModelCommandContext& context) { Case().AddIntel(context.ContentManager, 1000); });
}

void StoryTest::WinMissions(int count) {
    for (int i = 0; i < count; ++i) {
        GatherIntel();
        Change([](ModelCommandContext& context) { Case().CompleteCombat(true, context, *Root().Cashier); });
    }
}

void StoryTest::EngageTarget() {
    const List<int64_t> team{GiveCharacter("0023_Character_ContessaVey", 25, 5)->RefId,
                             GiveCharacter("0035_Character_Nocturne", 25, 5)->RefId};
    GatherIntel();
    Game().Execute<Model::SetupCaseStatusCommand>(Root().CaseContainerDynamic,
                                                  Model::CaseProgressionModel::CaseStatus::None);
    Game().Execute<Model::BeginCampaignMissionCommand>(Game().VelmoraModel, team, Root().CaseContainerDynamic,
                                                       Root().CharacterInventoryDynamic, Root().Cashier, "Arena_Docks");
    EnterArena();
    WaitUntil([] { return bool(Combat::CombatVisualization::Instance()); }, "the battle");
}

void StoryTest::ReadDialogue() {
    const auto dialogue = WaitForPopup<DialoguePopup>();
    WaitUntil(
        [&] {
            if (dialogue->GetComponentInChildren<NarrativeChoice>()) return true;
            Ui.Tap("DialoguePopup/Continue");
            return !IsOpen<DialoguePopup>();
        },
        "the dialogue to end");
}

List<Handle<SpecialEvidenceItem>> StoryTest::Exhibits() {
    return Engine::Scenes::FindComponents<SpecialEvidenceItem>().Where([](const Handle<SpecialEvidenceItem>& item) {
        return bool(item->GetComponentInParent<SpecialEvidenceNode>());
    });
}

void StoryTest::Collect(const SpecialEvidenceItem& item) {
    const Engine::Vec3 middle = item.Owner().TransformPoint(item.GetComponent<Engine::Collider>()->Center);
    Ui.TapAt(MainCamera::Instance()->Camera->WorldToScreen(middle));
}

}  // namespace Testing
