#pragma once

#include "engine/scene/Component.h"
#include "model/missions/cases/CaseProgressionModel.h"

namespace Engine {
class Animator;
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

/// The photograph of one of a case's targets. What it shows of the target is switched by its machine's states.
class CaseTargetItem final : public Engine::Component {
public:
    struct Standing {
        bool Revealed = false;
        /// `Unknown` for one that is still at large.
        Model::SuspectConclusion Status = Model::SuspectConclusion::Unknown;
        bool IsCurrent = false;
    };

    static void Describe(TypeBuilder<CaseTargetItem>& type);

    void Init(std::string targetId, Standing standing, bool isLastTarget);
    /// For a beat: shows something else until `RestoreStatus`.
    void ForceStatus(Standing standing);
    void RestoreStatus() { ForceStatus(_saved); }

    /// Once the machine has played that state through, as "Completed" for the stamp of an outcome. The wait ends with
    /// the item.
    void AddMissionCompletedCallback(std::string stateName, Action<> callback);

    // As shown.
    const std::string& TargetId() const { return _targetId; }
    bool Revealed() const { return _shown.Revealed; }
    Model::SuspectConclusion Status() const { return _shown.Status; }

private:
    void UpdateVisuals();

    Handle<Engine::Animator> _animator;
    Handle<Engine::Image> _portrait;
    Handle<Engine::Label> _targetName;
    Handle<Engine::Label> _convictedText;
    Handle<Engine::SceneObject> _nextTargetArrow;

    std::string _targetId;
    Standing _shown;
    Standing _saved;
};

}  // namespace Velmora
