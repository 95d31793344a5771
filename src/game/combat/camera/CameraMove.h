#pragma once

#include "engine/scene/SceneObject.h"
#include "game/combat/camera/CombatCameraConfig.h"
#include "game/location/camera/CameraPose.h"

namespace Velmora::Combat {

/// One playing of a camera move, which turns a time into a position and a rotation. It has its own copies of the paths.
class CameraMove {
public:
    /// The two units of an attack.
    struct Subjects {
        Handle<Engine::SceneObject> User;
        Handle<Engine::SceneObject> Target;
    };

    /// Each section's path is placed by where the subjects stand as it starts. The data must be able to play, and
    /// outlive the move.
    explicit CameraMove(const CameraData& data, Optional<Subjects> subjects = {});
    CameraMove(const CameraMove&) = delete;
    ~CameraMove();

    float TotalLength() const { return _data.TotalLength(); }
    Navigation::CameraPose Evaluate(float time) const;
    bool HasSplineControlPoint(const std::string& name) const;
    /// Only a point of the section that is playing can be passed.
    bool PassedControlPoint(const std::string& name, float time) const;

private:
    Handle<Navigation::CameraSpline> SpawnSpline(const CameraSection& section) const;
    const Navigation::CameraSpline& PathOf(const CameraSection& section) const;
    Handle<Engine::SceneObject> Subject(CameraTarget which) const;
    Engine::Quat EvaluateRotation(const CameraData::Place& place, Engine::Vec3 position) const;

    const CameraData& _data;
    const Optional<Subjects> _subjects;
    /// One for each section, once it has started.
    mutable List<Handle<Navigation::CameraSpline>> _paths;
};

}  // namespace Velmora::Combat
