#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class CanvasScaler;
}  // namespace Engine

namespace Velmora {

/// Frames a stage beside a panel: on a narrow screen it keeps the stage's width, and on a wide one it slides the view.
class CameraScaler final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CameraScaler>& type);

    float ReferenceAspectRatio = 1.7786666f;
    float WideAspectRatio = 2.1653333f;
    /// The viewport's x at those two ratios.
    float ViewPortNormal = -0.05f;
    float ViewPortWide = 0.01f;

private:
    void OnUpdate() override;

    Handle<Engine::Camera> _camera;
};

/// Widens a camera's view on screens narrower than its canvas was designed for, unless the main rig sees to that.
class CameraScaleAdjuster final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CameraScaleAdjuster>& type);

    void ScaleCamera() const;

private:
    void OnStart() override { ScaleCamera(); }

    float _referenceFov = 60;
    Handle<Engine::CanvasScaler> _scaler;
    Handle<Engine::Camera> _camera;
};

/// While it exists, moves the main camera along its view so that a width at a distance just fills the screen.
class ScaleScreenByWidth final : public Engine::Component {
public:
    static void Describe(TypeBuilder<ScaleScreenByWidth>& type);

    void AdjustCamera() const;

private:
    void OnStart() override;
    void OnDestroy() override;

    float _fov = 35;
    float _referenceDistance = 8;
    float _referenceWidth = 16;
    float _referenceHeight = 9;
    Optional<float> _originalFov;
};

/// For a scene that has a camera of its own: puts away the main rig and the street's HUD.
class DisableMainCameraUI final : public Engine::Component {
public:
    static void Describe(TypeBuilder<DisableMainCameraUI>& type);

private:
    void OnStart() override;
};

}  // namespace Velmora
