#pragma once

#include "client/ui/popups/PopupBase.h"

namespace Engine {
class Camera;
class Label;
class Widget;
}  // namespace Engine

namespace Velmora {

/// A note that points at something and follows it. It goes after five seconds, or with what it points at.
class Tooltip final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    static void Describe(TypeBuilder<Tooltip>& type);

    /// Opens the tooltip over the top edge of a widget.
    static void Show(const Handle<Engine::SceneObject>& parent, std::string content);

    /// The camera is needed only for a parent that is no widget; `relativePivot` is a point in one that is.
    void Init(Handle<Engine::Camera> uiCamera, Handle<Engine::SceneObject> parent, std::string content,
              Engine::Vec2 relativePivot = {0.5f, 0.5f});
    void Close();

private:
    void OnLateUpdate() override;
    Engine::Vec2 AnchorOnScreen() const;
    void Place();

    Handle<Engine::Widget> _messageBubble;
    Handle<Engine::Widget> _arrow;
    Handle<Engine::Label> _label;

    Handle<Engine::SceneObject> _parent;
    Handle<Engine::Camera> _uiCamera;
    Engine::Vec2 _relativePivot;
    float _secondsLeft = 0;
};

}  // namespace Velmora
