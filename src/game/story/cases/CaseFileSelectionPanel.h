#pragma once

#include "engine/scene/Component.h"

namespace Velmora {

namespace Model {
class CaseContainerModel;
class CaseProgressionModel;
}  // namespace Model

class CaseFileSelectionItem;

/// The tabs of the case files: the cases that have been started, then, locked, those that can be.
class CaseFileSelectionPanel final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CaseFileSelectionPanel>& type);

    /// Also has the rules work out which cases can be started.
    void Show(const Shared<Model::CaseContainerModel>& cases, const Model::CaseProgressionModel& caseShown,
              const Action<Shared<Model::CaseProgressionModel>>& onCaseSelected);
    void Clear();

    /// The tab of the first case that can be started, if there is one.
    const Handle<CaseFileSelectionItem>& FirstLockedCase() const { return _firstLockedCase; }

private:
    Handle<CaseFileSelectionItem> AddTab(int32_t caseId) const;

    Handle<Engine::SceneObject> _container;
    Handle<CaseFileSelectionItem> _casePrefab;

    Handle<CaseFileSelectionItem> _firstLockedCase;
};

}  // namespace Velmora
