/*
 * Loads a dialog's scene beside the running ones and moves its controller to the target's object.
 * `Bind` starts the load and leaves a loader object that polls in `OnUpdate`, hands the dialog
 * over and destroys itself. `_sceneLoadOperation` also marks a dialog not yet handed over. If the
 * loader goes before the load is done, the `Completed` callback unloads the scene; if it goes
 * after that but before the handover, `OnDestroy` does.
 */
#include "client/ui/mvi/MviLoader.h"

#include "core/types/Describe.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"

namespace Kestrix::Sdk::UX::Mvi {
namespace {

using namespace Engine;
using Bindings::MviController;

// Roots without a canvas are passed over, so the scene may hold other objects beside it.
MviController& FindController(const Scene& scene) {
    const SceneObject* canvas = nullptr;
    for (const auto& root : scene.Roots()) {
        if (!root->GetComponent<Canvas>()) continue;
        if (canvas) throw InvalidOperationException("The loaded dialog scene may not have multiple Canvases");
        canvas = root.get();
    }
    if (!canvas) throw InvalidOperationException("The loaded dialog scene must have Canvas");
    if (canvas->ChildCount() != 1) {
        throw InvalidOperationException("The canvas in dialog scene should have exactly one child sceneobject");
    }
    if (auto* controller = canvas->Child(0).FindComponent<MviController>()) return *controller;
    throw InvalidOperationException("The child of canvas should have one MviController");
}

}  // namespace

DESCRIBE(MviLoader) {
    type.Base<Component>();
}

void MviLoader::Bind(const std::string& dialogName, Shared<ViewModelBase> viewModel, const Component& target,
                     Action<MviController&> completeCallback) {
    const Shared<SceneLoad> load = Scenes::LoadAsync(dialogName, LoadMode::Additive);
    const auto loader = SceneObject::Create("Loader for " + dialogName, target.Owner())->AddComponent<MviLoader>();
    loader->_sceneLoadOperation = load;
    loader->_dialogName = dialogName;
    loader->_viewModel = std::move(viewModel);
    loader->_completeCallback = std::move(completeCallback);

    // Left alone, a dialog that nobody waits for any more would stay on the screen.
    load->Completed.Add([loader, dialogName] {
        if (!loader) Scenes::UnloadAsync(dialogName);
    });
}

void MviLoader::OnUpdate() {
    // The pointer is null once the load has been taken up, so a further update does nothing.
    if (!_sceneLoadOperation || !_sceneLoadOperation->IsDone()) return;
    // Binding comes before the callback, which thus receives a controller that already has its
    // view model.
    MviController& controller = CompleteSceneLoad().Bind(_viewModel);
    if (_completeCallback) _completeCallback(controller);
    Owner().Destroy();
}

// A loaded dialog that the loader has not handed over goes with it: the screen that waited for it has gone.
void MviLoader::OnDestroy() {
    if (_sceneLoadOperation && _sceneLoadOperation->IsDone()) Scenes::UnloadAsync(_dialogName);
}

MviController& MviLoader::CompleteSceneLoad() {
    // Cleared before anything below can throw. Otherwise a scene of the wrong shape would be tried
    // again each frame, and `OnDestroy` would unload a scene already dealt with.
    _sceneLoadOperation = nullptr;
    const Handle<Scene> scene = Scenes::Find(_dialogName);
    if (!scene) throw InvalidOperationException(Format("The dialog scene {0} could not be loaded", _dialogName));
    MviController& controller = FindController(*scene);
    // Must precede the unloading, or the controller would go with its scene. The loader's parent
    // is the target's object.
    controller.Owner().SetParent(Owner().Parent());
    Scenes::UnloadAsync(*scene);
    return controller;
}

}  // namespace Kestrix::Sdk::UX::Mvi
