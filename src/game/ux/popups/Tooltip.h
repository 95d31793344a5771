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

    /// Opens the tooltip over the top edge of a widget, or under the bottom edge of `under` (or else of the widget),
    /// slid aside, or beside the widget, where it is less in the way there: leaving the screen or covering a control
    /// of another screen, such as the HUD's, is worse than covering any of `keepClear` that shows, and covering more
    /// of them is worse than less. Covering `mayCover`, which can move aside, counts for much less. A control that
    /// fills the screen, such as the street's, is in the way of every place alike, and so of none.
    static void Show(const Handle<Engine::SceneObject>& parent, std::string content,
                     Handle<Engine::SceneObject> under = {}, List<Handle<Engine::Widget>> keepClear = {},
                     List<Handle<Engine::Widget>> mayCover = {});

    /// The camera is needed only for a parent that is no widget; `relativePivot` is a point in one that is.
    void Init(Handle<Engine::Camera> uiCamera, Handle<Engine::SceneObject> parent, std::string content,
              Engine::Vec2 relativePivot = {0.5f, 0.5f});
    void Close();
    /// On the screen, while it is open.
    Engine::Rect BubbleOnScreen() const;

private:
    void OnLateUpdate() override;
    Engine::Vec2 AnchorOnScreen(const Engine::SceneObject& object, Engine::Vec2 relativePivot) const;
    /// Where the bubble stands from its point: over, under or beside it.
    enum class Side { Above, Below, Right, Left };

    /// In units of the bubble's canvas, as are the next. Beside the widget, a slide beyond what the arrow can follow
    /// under the bubble takes the point along the widget's edge, within the middle half of it.
    Engine::Vec2 PointFrom(Side side, float slide, float pixelsPerUnit) const;
    /// How far the bubble may slide along its point with its arrow still under it.
    float SlideUnderArrow(Side side) const;
    /// How far the point may move from the middle of the widget's edge beside it: a quarter of the edge.
    float ReachAlongEdge(Side side, float pixelsPerUnit) const;
    /// `slide` moves the bubble along its edge that the arrow is on, away from the point.
    Engine::Rect BubbleAt(Side side, float slide, float pixelsPerUnit) const;
    void Place();
    /// How much a place for the bubble, in pixels of the screen, is in the way: infinite where it would leave the
    /// screen or cover a control of another screen, or else how much it covers.
    float HowMuchInTheWay(const Engine::Rect& bubble) const;
    /// The area of `keepClear` that a place for the bubble would cover, with a hundredth of that of `mayCover`.
    float HowMuchCovered(const Engine::Rect& bubble) const;

    Handle<Engine::Widget> _messageBubble;
    Handle<Engine::Widget> _arrow;
    Handle<Engine::Label> _label;

    Handle<Engine::SceneObject> _parent;
    /// What the bubble goes under, when it does; its lowest edge belongs to the same thing as the parent.
    Handle<Engine::SceneObject> _under;
    List<Handle<Engine::Widget>> _keepClear;
    List<Handle<Engine::Widget>> _mayCover;
    Handle<Engine::Camera> _uiCamera;
    Engine::Vec2 _relativePivot;
    float _secondsLeft = 0;
    /// Decided at the first placement, and kept while the tooltip follows its widget.
    Optional<Side> _side;
    float _slide = 0;
    /// From the bubble's edge to the arrow, as the bubble's template has it.
    float _arrowReach = 0;
};

}  // namespace Velmora
