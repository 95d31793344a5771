#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
class Widget;
}  // namespace Engine

namespace Velmora {

namespace UX {
class ButtonAnalytics;
}

/// A pin: something on the city map that can be tapped. It shows models and never changes one.
class MapItem : public Engine::Component {
public:
    static void Describe(TypeBuilder<MapItem>& type);

    /// The radius that is kept free around it.
    float SafeMargin = 0.5f;

    void SetTapHandler(Action<> onTap);
    /// The rows of its caption: its name, and a timer or a streak.
    List<Handle<Engine::Widget>> CaptionRows() const;
    const Handle<Engine::SceneObject>& Caption() const { return _caption; }
    /// Its marker, what stands on the marker (the player's figure, a lock) and its badges, shown or not.
    List<Handle<Engine::Widget>> Marks() const;
    /// Scales its marks about its point, to `share` of the size that the pin has as a whole; its caption keeps that.
    void ScaleMarks(float share);
    float MarksShare() const { return _marksShare; }
    /// What it stands for has left the player's models.
    virtual bool IsStale() const = 0;
    virtual void UpdateLockedState() {}

protected:
    /// Names its object, and its presses in analytics. It may be called again, for a new model of the same thing.
    void Identify(const std::string& id);

    Handle<UX::ButtonAnalytics> _button;
    Handle<Engine::SceneObject> _badges;
    Handle<Engine::SceneObject> _caption;

private:
    /// The name that its template gave its object, which its presses carry before its id.
    std::string _kind;
    /// Of the canvases of its marks, as the template has it; 0 until first scaled.
    float _marksScale = 0;
    float _marksShare = 1;
};

/// A pin with no fixed place. The map finds it a free spot, which the player's models keep.
class MissionPin : public MapItem {
public:
    /// In hundredths of a map unit.
    struct Spot {
        int32_t X = 0;
        int32_t Y = 0;

        static Spot At(Engine::Vec3 position);
        Engine::Vec3 Position() const { return {float(X) / 100, 0, float(Y) / 100}; }
        bool IsPlaced() const { return X != 0 || Y != 0; }
    };

    static void Describe(TypeBuilder<MissionPin>& type);

    virtual Spot StoredSpot() const = 0;
    /// Runs the command that keeps it.
    virtual void StoreSpot(Spot spot) const = 0;
    /// Its spot may come from another player's map, and so lie on top of something here.
    virtual bool GivesWay() const { return false; }
};

/// The pin of a mission that waits, and then runs against the clock with a ring that fills up.
class CountdownPin : public MissionPin {
public:
    static void Describe(TypeBuilder<CountdownPin>& type);

protected:
    /// `Over` is the ongoing look with its ring full and no countdown; `Finished` is the mark of a mission done alone.
    enum class Look { Blank, Available, Expired, Ongoing, Over, Finished };

    void Show(Look look);
    /// The ongoing look, or `done` when no time remains.
    void ShowProgress(int64_t remaining, int64_t duration, Look done = Look::Finished);

    Handle<Engine::Label> _locationTypeText;

private:
    Handle<Engine::SceneObject> _availableRoot;
    Handle<Engine::SceneObject> _expiredRoot;
    Handle<Engine::SceneObject> _ongoingRoot;
    Handle<Engine::SceneObject> _finishedRoot;
    Handle<Engine::SceneObject> _timerRoot;
    Handle<Engine::Label> _timerText;
    Handle<Engine::Image> _timerImage;
};

}  // namespace Velmora
