/*
 * Holds what the map's pins share: taps, names, the widgets of caption and marker, and the looks
 * of a timed pin. `MapItem` hands out widgets for its caller to measure. `CountdownPin` turns
 * times into a look in `ShowProgress`, which has `Show` switch the roots before it fills the
 * timer.
 */
#include "game/map/pins/MapItem.h"

#include "core/types/Describe.h"
#include "engine/ui/Widget.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/probes/ButtonAnalytics.h"
#include "game/ux/UXHelpers.h"

namespace Velmora {

DESCRIBE(MapItem) {
    type.Base<Component>().REQUIRED_FIELDS(_button, _badges, _caption).FIELDS(SafeMargin);
}

List<Handle<Engine::Widget>> MapItem::CaptionRows() const {
    List<Handle<Engine::Widget>> rows;
    for (const auto& row : _caption->Children()) rows.Add(row->GetComponent<Engine::Widget>());
    return rows;
}

List<Handle<Engine::Widget>> MapItem::Marks() const {
    // The button must stay first: `MapLabels::LayOut` takes the first mark as the marker.
    List<Handle<Engine::Widget>> marks{_button->GetComponent<Engine::Widget>()};
    for (const Engine::SceneObject* holder : {&_button->Owner(), _badges.Get()}) {
        for (const auto& mark : holder->Children()) {
            if (const auto widget = mark->GetComponent<Engine::Widget>()) marks.Add(widget);
        }
    }
    return marks;
}

void MapItem::ScaleMarks(float share) {
    Engine::SceneObject& face = *_button->Owner().Parent();
    // Read once, before any scaling. Read again later, two calls with 0.5 would shrink the marks
    // to a quarter.
    if (_marksScale == 0) _marksScale = face.LocalScale().x;
    _marksShare = share;
    for (Engine::SceneObject* canvas : {&face, _badges->Parent()})
        canvas->SetLocalScale(Engine::Vec3(_marksScale * share));
}

void MapItem::SetTapHandler(Action<> onTap) {
    // Without this, a pin given a new handler would still run the old one too.
    _button->Clicked.RemoveAll(this);
    _button->Clicked.Add(this, std::move(onTap));
}

void MapItem::Identify(const std::string& id) {
    // Kept before `SetName` overwrites it, or a second call would take the previous id for the
    // kind.
    if (_kind.empty()) _kind = Owner().Name();
    _button->AnalyticsId = _kind + "_" + id;
    Owner().SetName(id);
}

DESCRIBE(MissionPin) {
    type.Base<MapItem>();
}

MissionPin::Spot MissionPin::Spot::At(Engine::Vec3 position) {
    // The cast cuts toward zero, so 1.239 is kept as 123 and comes back as 1.23. `Y` holds the
    // map's z.
    return {int32_t(position.x * 100), int32_t(position.z * 100)};
}

DESCRIBE(CountdownPin) {
    type.Base<MissionPin>()
        .REQUIRED_FIELDS(_locationTypeText, _availableRoot, _expiredRoot, _ongoingRoot, _finishedRoot)
        .REQUIRED_FIELDS(_timerRoot, _timerText, _timerImage);
}

void CountdownPin::Show(Look look) {
    _availableRoot->SetActive(look == Look::Available);
    _expiredRoot->SetActive(look == Look::Expired);
    _ongoingRoot->SetActive(look == Look::Ongoing || look == Look::Over);
    _finishedRoot->SetActive(look == Look::Finished);
    _timerRoot->SetActive(look == Look::Ongoing);
}

void CountdownPin::ShowProgress(int64_t remaining, int64_t duration, Look done) {
    Show(remaining > 0 ? Look::Ongoing : done);
    _timerText->SetText(UXHelpers::FormatTime(remaining));
    // With 15 of 60 left the ring is at 0.75. A duration of zero counts as full and is never
    // divided by.
    _timerImage->SetFillAmount(duration > 0 ? 1 - float(remaining) / float(duration) : 1);
}

}  // namespace Velmora
