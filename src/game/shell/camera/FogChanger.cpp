#include "core/types/Describe.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/Time.h"

namespace Velmora {

/// Sways the fog between two colours. The change takes a second; a longer `LerpTime` rests on the second colour.
class FogChanger final : public Engine::Component {
public:
    static void Describe(TypeBuilder<FogChanger>& type);

    Engine::Color ColorA{0, 1, 0, 1};
    Engine::Color ColorB{1, 0, 0, 1};
    float LerpTime = 1;

private:
    void OnUpdate() override {
        const float share = Engine::Clamp01(Engine::PingPong(Engine::Time::Now(), LerpTime));
        Engine::RenderSettings::Current().FogColor = Engine::Lerp(ColorA, ColorB, share);
    }
};

DESCRIBE(FogChanger) {
    type.Base<Component>().FIELDS(ColorA, ColorB, LerpTime);
}

}  // namespace Velmora
