#pragma once

#include "core/Core.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Widget;
}  // namespace Engine

namespace Velmora {
class CharacterRosterItem;
}

namespace Velmora::Combat {

class Unit;

/// The health of a raid's targets, end to end in one trough, with their portraits.
class RaidHealthBars final : public Engine::Component {
public:
    static void Describe(TypeBuilder<RaidHealthBars>& type);

    /// Shows it, for as many of the units as it has bars.
    void InitHVTTargets(const List<Shared<Unit>>& units);
    void SetHVTHealths(const List<Shared<Unit>>& units);

private:
    /// As shares of the trough.
    struct Length {
        float Shown = 0;
        float Target = 0;
    };

    void OnUpdate() override;
    float ShareOf(const Unit& unit) const;
    void ShowBars();

    List<Handle<Engine::Image>> _hvtHealthBars;
    List<Handle<CharacterRosterItem>> _hvtHealthIcons;
    /// Hundredths of the trough in a frame.
    float _hvtHealthChangeSpeedMultiplier = 2;

    float _hvtTotalMaxHealts = 0;
    List<Length> _lengths;
};

}  // namespace Velmora::Combat
