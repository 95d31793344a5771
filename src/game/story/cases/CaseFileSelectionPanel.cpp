/*
 * Builds the row of case tabs from the container, started cases first and locked ones after them.
 * Each call to Show throws the old tabs away and makes new ones. A press on a started tab looks
 * its case up again by id and passes it to the caller. The first locked tab is remembered, so that
 * the end of a case can unlock it.
 */
#include "game/story/cases/CaseFileSelectionPanel.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "game/shell/GameManager.h"
#include "game/story/cases/CaseFileSelectionItem.h"
#include "model/missions/cases/CaseCommands.h"
#include "model/missions/cases/CaseContainerModel.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(CaseFileSelectionPanel) {
    type.Base<Component>().REQUIRED_FIELDS(_container, _casePrefab);
}

void CaseFileSelectionPanel::Show(const Shared<Model::CaseContainerModel>& cases,
                                  const Model::CaseProgressionModel& caseShown,
                                  const Action<Shared<Model::CaseProgressionModel>>& onCaseSelected) {
    Clear();
    // Must come before AvailableCaseIds is read below.
    Game().Execute<Model::CheckAvailableCasesCommand>(cases);
    for (const auto& started : cases->CurrentCases) {
        // The case as it stands when the tab is pressed, if it is still among those started.
        const auto select = [onCaseSelected, cases, caseId = started->CaseId] {
            if (const auto shown = cases->GetCurrentCaseById(caseId)) onCaseSelected(shown);
        };
        AddTab(started->CaseId)->InitUnlocked(*started, started->CaseId == caseShown.CaseId, select);
    }
    for (const int32_t caseId : cases->AvailableCaseIds) {
        const Handle<CaseFileSelectionItem> tab = AddTab(caseId);
        tab->InitLocked(caseId);
        if (!_firstLockedCase) _firstLockedCase = tab;
    }
}

void CaseFileSelectionPanel::Clear() {
    _container->DestroyChildren();
    // Its tab has just been destroyed, and Show takes a new one only while this is null.
    _firstLockedCase = nullptr;
}

Handle<CaseFileSelectionItem> CaseFileSelectionPanel::AddTab(int32_t caseId) const {
    const Handle<CaseFileSelectionItem> tab = Instantiate(_casePrefab, _container.Get());
    tab->Owner().SetName(Format("Case{0}", caseId));
    return tab;
}

}  // namespace Velmora
