#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Director;
}  // namespace Engine

namespace Velmora {

/// The first look at the city, behind and after the opening text. The shell plays its timeline.
class FTUEOpeningEstablishingShot final : public Engine::Component {
public:
    static void Describe(TypeBuilder<FTUEOpeningEstablishingShot>& type);

    static Handle<FTUEOpeningEstablishingShot> Instance();

    Handle<Engine::Director> OpeningDirector;

private:
    void OnStart() override;
};

}  // namespace Velmora
