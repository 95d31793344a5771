#pragma once

#include "client/ui/mvi/bindings/MviController.h"

namespace Engine {
class SceneLoad;
}

namespace Kestrix::Sdk::UX::Mvi {

/// Brings a dialog from a scene of its own into a screen. That scene has one canvas, whose only child carries the
/// controller.
class MviLoader final : public Engine::Component {
public:
    static void Describe(TypeBuilder<MviLoader>& type);

    /// In a later frame the dialog becomes a child of the target's object and is bound, unless that has gone by then.
    static void Bind(const std::string& dialogName, Shared<ViewModelBase> viewModel, const Engine::Component& target,
                     Action<Bindings::MviController&> completeCallback = {});

private:
    void OnUpdate() override;
    void OnDestroy() override;
    Bindings::MviController& CompleteSceneLoad();

    Shared<Engine::SceneLoad> _sceneLoadOperation;
    std::string _dialogName;
    Shared<ViewModelBase> _viewModel;
    Action<Bindings::MviController&> _completeCallback;
};

}  // namespace Kestrix::Sdk::UX::Mvi
