#pragma once

#include "client/ui/popups/PopupBase.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

/// The title picture, with the loading step and who is playing.
class LoadingScreen final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    static void Describe(TypeBuilder<LoadingScreen>& type);

    /// Before the login, shows the name or id that the device remembers.
    void UpdatePlayerID();

    void OnOpen() override;
    void OnClose() override;
    void OnFocus() override { UpdatePlayerID(); }

private:
    void OnUpdate() override { UpdateLoadingState(); }
    void UpdateLoadingState();

    Handle<Engine::Image> _picture;
    Handle<Engine::Label> _infoText;
    Handle<Engine::Label> _licenseText;
};

}  // namespace Velmora
