/*
 * Listens to the `MapCamera` on the same object and plays a sound whenever the map's offset has
 * moved a set distance from where the last one played.
 */
#include "core/types/Describe.h"
#include "engine/assets/markup/Vocabulary.h"
#include "game/map/camera/MapCamera.h"
#include "game/ux/UXHelpers.h"

namespace Velmora {

/// Beside a `MapCamera`: ticks while the map is dragged, once for each stretch of the way.
class MapControllerAudio final : public Engine::Component {
public:
    static void Describe(TypeBuilder<MapControllerAudio>& type);

private:
    void OnStart() override {
        GetComponent<MapCamera>()->OnMapOffsetChanged.Add(this, &MapControllerAudio::MapOffsetChanged);
    }

    void MapOffsetChanged(Engine::Vec3 offset) {
        // Measured in a straight line from the last click, not along the path: at 0.75, dragging
        // 0.5 out and back stays silent.
        if (glm::distance(_lastClickOffset, offset) < _clickDistance) return;
        UXHelpers::PlaySound(_clickSound);
        _lastClickOffset = offset;
    }

    std::string _clickSound;
    float _clickDistance = 0.75f;
    Engine::Vec3 _lastClickOffset;
};

DESCRIBE(MapControllerAudio) {
    type.Base<Component>().FIELDS(_clickSound).AnnotateMember(Engine::CheckedAs{"sound"}).FIELDS(_clickDistance);
}

}  // namespace Velmora
