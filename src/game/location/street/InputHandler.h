#pragma once

#include <map>

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Velmora {

class CharacterNode;
class EvidenceItem;

/// On a full-screen widget under every screen: reports drags, and presses the pickup or character under the pointer.
/// The first one is kept across scenes; a later one destroys its object.
class InputHandler final : public Engine::Component, public Engine::IPressHandler, public Engine::IDragHandler {
public:
    using InputEvent = Event<const InputHandler&>;

    static void Describe(TypeBuilder<InputHandler>& type);

    static Handle<InputHandler> Instance();
    static Engine::LayerMask EvidencesLayer() { return Engine::LayerMask::Named("Evidences"); }
    /// The nearest object with a collider on those layers that the main camera shows at that pixel.
    static Handle<Engine::SceneObject> ObjectAt(Engine::Vec2 position, Engine::LayerMask layers);

    InputEvent OnDragStart;
    InputEvent OnDragMove;
    InputEvent OnDragEnd;

    // In pixels and real seconds.
    Engine::Vec2 DragStart;
    Engine::Vec2 DragPosition;
    float DragDuration = 0;
    Engine::Vec2 DragVector() const { return DragPosition - DragStart; }

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnBeginDrag(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnEndDrag(const Engine::PointerEvent& event) override;

private:
    void OnCreate() override;
    /// False for an event of another pointer than the one that drags.
    bool Follow(const Engine::PointerEvent& event);

    /// What a pointer's press landed on, until its release.
    struct Press {
        Handle<EvidenceItem> Evidence;
        Handle<CharacterNode> Character;
    };

    std::optional<int> _dragPointer;
    float _dragStartTime = 0;
    /// By pointer: each finger presses what lies under it.
    std::map<int, Press> _presses;
    /// Of the last press that landed on a character. A drag that wanders far from it cancels its tap.
    Handle<CharacterNode> _currentCharacterNode;
};

namespace Navigation {

/// On a full-screen widget: presses the special evidence under the pointer.
class EvidenceInputHandler final : public Engine::Component, public Engine::IPressHandler {
public:
    static void Describe(TypeBuilder<EvidenceInputHandler>& type);

    void OnPointerDown(const Engine::PointerEvent& event) override;
};

}  // namespace Navigation

/// For a component beside a collider on the layer "Evidences" that an `EvidenceInputHandler` may press.
class ISpecialEvidence {
public:
    virtual void OnPointerDown() = 0;

protected:
    ~ISpecialEvidence() = default;
};

}  // namespace Velmora
