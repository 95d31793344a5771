#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Camera;
}  // namespace Engine

namespace Velmora {

/// How many units of the HUD the camera's view is high. The HUD is laid out for 1920 x 1080 and grows taller on a
/// narrower screen.
float HudHeightOf(const Engine::Camera& camera);
/// How long a unit of the HUD is in the world at that distance in front of the camera.
float HudUnitInWorld(const Engine::Camera& camera, float distance);

/// A billboard. Without a camera of its own it follows the main one, and stays upright.
class RotateToFaceCamera final : public Engine::Component {
public:
    static void Describe(TypeBuilder<RotateToFaceCamera>& type);

    Handle<Engine::Camera> CameraToFace;

private:
    void OnLateUpdate() override;
};

/// Keeps `_target` where `_transform` is.
class CopyPositionToObject final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CopyPositionToObject>& type);

private:
    void OnLateUpdate() override;

    Handle<Engine::SceneObject> _target;
    Handle<Engine::SceneObject> _transform;
};

/// Shrinks its widget clear of notches and rounded corners, or extends it back over them.
class SafeareaMargins final : public Engine::Component {
public:
    static void Describe(TypeBuilder<SafeareaMargins>& type);

private:
    void OnStart() override;

    bool _extend = false;
};

/// Enlarges an image that keeps its proportions until it covers its rectangle.
class FitImageWithAspect final : public Engine::Component {
public:
    static void Describe(TypeBuilder<FitImageWithAspect>& type);

private:
    void OnStart() override;
};

}  // namespace Velmora
