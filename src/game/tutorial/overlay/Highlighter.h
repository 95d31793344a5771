#pragma once

#include <glm/vec2.hpp>

#include <vector>

#include "engine/scene/Maths.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
class Camera;
class Widget;
}  // namespace Engine

namespace Velmora {

namespace Model {
struct FTUE;
}

class FTUEHighlight;
class FTUEPointsOfInterest;
struct WorldEntity;

/// Lifts the target of one step over the overlay's scrim, notices its use, and puts it back. Its listeners end with it.
class Highlighter final : public Object {
public:
    Highlighter(Handle<Engine::SceneObject> container, Handle<FTUEHighlight> pointerTemplate);

    /// Moves or copies the widgets that the step's screen describes into the container. Nothing happens when the screen
    /// is not there or describes none.
    void LiftWidgets(const Model::FTUE& step);
    /// Has the tutorial's cameras draw it, over a popup at that depth. It takes taps only if the step is forced.
    void LiftEntity(const WorldEntity& entity, float popupDepth, bool isForced);
    void CleanupPopup();
    /// After the window has changed its size, puts what it lifted where its own screen now has it.
    void FollowTheScreen();

    /// Whether a lifted widget can be used at all, and has been.
    bool IsListening() const { return _isListening; }
    bool WasUsed() const { return _wasUsed; }
    /// Whether the step's screen describes what it lifts, with an `FTUEPointsOfInterest`.
    bool HasPointsOfInterest() const { return _hasPointsOfInterest; }
    /// What the text belongs beside; empty when no widget is lifted.
    Handle<Engine::Widget> Reference() const { return _reference; }
    /// The widgets that it has lifted, which the text must leave in sight.
    const List<Handle<Engine::Widget>>& Lifted() const { return _lifted; }
    /// In the space of the container.
    void KeepPointersClearOf(const std::vector<Engine::Rect>& rects);

private:
    using Objects = List<Handle<Engine::SceneObject>>;

    void LiftPoints(const FTUEPointsOfInterest& points, const Model::FTUE& step);
    void Move(Handle<Engine::SceneObject> object, Handle<Engine::SceneObject> returnTo = {});
    Handle<Engine::SceneObject> StandInFor(Engine::Widget& parent);
    /// Places it over the source, and again whenever the screen changes its size.
    void PlaceOver(Engine::Widget& placed, Engine::Widget& source);
    Handle<Engine::SceneObject> Clone(const Engine::SceneObject& original);
    void AddButtonListenerForFTUECompletion(const Engine::SceneObject& object, const Model::FTUE& step);
    void AddHighlightEffect(Handle<Engine::SceneObject> widget);
    void Raise(Handle<Engine::SceneObject> object, std::string_view layer, Handle<Engine::Camera> camera, float depth);

    Handle<Engine::SceneObject> _container;
    Handle<FTUEHighlight> _pointerTemplate;
    Handle<Engine::Widget> _reference;
    List<Handle<Engine::Widget>> _lifted;
    List<Handle<FTUEHighlight>> _pointers;
    /// Run from the last to the first.
    List<Action<>> _undo;
    /// What was placed over which widget of the screen below, and for which size of the screen.
    List<std::pair<Handle<Engine::Widget>, Handle<Engine::Widget>>> _placed;
    glm::ivec2 _placedFor{};
    bool _hasPointsOfInterest = false;
    bool _isListening = false;
    bool _wasUsed = false;
};

}  // namespace Velmora
