/*
 * Plays the effects of the catalogue side by side in one scene and follows their particle counts
 * frame by frame. Handles are stored in catalogue order, so index i means the same effect in both
 * lists. An effect has to show particles after 0.12 seconds and, if its entry has a positive
 * duration, none once that has passed.
 */
#include <gmock/gmock.h>

#include "client/ui/effects/EffectManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "support/engine/Pictures.h"
#include "support/engine/UiTest.h"

namespace Kestrix::Sdk::UX::Effect {
namespace {

using namespace Engine;
using EffectCatalogueTest = Testing::UiTest;

int ParticlesOf(const EffectController& effect) {
    int count = 0;
    for (const auto& system : effect.Owner().GetComponentsInChildren<ParticleSystem>())
        count += system->ParticleCount();
    return count;
}

TEST_F(EffectCatalogueTest, EveryEffectShowsAtOnceAndHasDiedDownWhenItsTimeIsUp) {
    Headless.LoadMarkup(R"(
      <Object tag="MainCamera" position="0 4.6 -22" rotation="3 0 0">
        <Camera fieldOfView="26" clear="Color" background="#3A3C58"/>
      </Object>)");
    const auto catalogue = EffectManager::Instance();
    List<Handle<EffectController>> effects;
    for (const EffectManager::EffectData& entry : catalogue->Effects) {
        // The count so far is the index: seven to a row, 2.5 apart from x = -7.5, with rows 3.2
        // apart going down. Index 8 gives column 1 of row 1, hence (-5, 2.4, 0).
        const Vec3 feet(effects.Count() % 7 * 2.5f - 7.5f, 5.6f - effects.Count() / 7 * 3.2f, 0);
        Headless.LoadMarkup(R"(<Use template="Figure_0083" rotation="0 160 0"/>)")->SetLocalPosition(feet);
        const bool grounded = entry.EType.ends_with("LevelUp") || entry.EType.ends_with("Dust");
        effects.Add(catalogue->PlayEffect(entry.EType, feet + Vec3(0, grounded ? 0 : 1.15f, 0), 0));
    }

    Headless.RunFor(0.12f);
    Testing::SavePicture("kit/Effects-Early");
    for (int i = 0; i < effects.Count(); ++i) EXPECT_GT(ParticlesOf(*effects[i]), 0) << catalogue->Effects[i].EType;
    Headless.RunFor(0.33f);
    Testing::SavePicture("kit/Effects-Late");

    // Starts at 0.45 because 0.12 and 0.33 seconds have already run; a start at 0 would notice a
    // late effect 0.45 seconds too late.
    for (float time = 0.45f; time < 3; time += Time::Delta()) {
        for (int i = 0; i < effects.Count(); ++i) {
            const EffectManager::EffectData& entry = catalogue->Effects[i];
            ASSERT_FALSE(entry.Duration > 0 && time > entry.Duration && ParticlesOf(*effects[i]) > 0) << entry.EType;
        }
        Headless.RunFrame();
    }
}

}  // namespace
}  // namespace Kestrix::Sdk::UX::Effect
