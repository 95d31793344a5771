/*
 * Loads particle emitters from markup, lets the headless engine run for a stretch of time and
 * counts the particles alive. The shared helper sets variation to 0, so rate, lifetime, delay and
 * limits alone decide the expected counts.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "support/engine/HeadlessEngine.h"

namespace Engine {
namespace {

class ParticleTest : public Testing::EngineTest {
protected:
    ParticleSystem& Emitter(const std::string& settings) {
        return *Headless.LoadMarkup("<Object><ParticleSystem variation='0' " + settings + "/></Object>")
                    ->GetComponent<ParticleSystem>();
    }
};

TEST_F(ParticleTest, HoldsAsManyAsItsRateAndLifetimeGive) {
    // With 3 seconds run, 20 a second living 2 seconds settle at 40, a delay of 2 seconds leaves
    // one second of emission and so 10, and bursts of 10 at 0 and 2 seconds make 20.
    for (const auto& [settings, count] : {std::pair("emissionRate='20' startLifetime='2'", 40),
                                          {"emissionRate='20' startLifetime='2' emissionRateMultiplier='0.5'", 20},
                                          {"emissionRate='1e9' maxParticles='70' startLifetime='9'", 70},
                                          {"emissionRate='0' burst='10' duration='2' startLifetime='9'", 20},
                                          {"emissionRate='10' startDelay='2' startLifetime='9'", 10},
                                          {"emissionRate='10' looping='false' duration='1' startLifetime='9'", 10},
                                          {"playOnEnable='false'", 0}}) {
        const ParticleSystem& emitter = Emitter(settings);
        Headless.RunFor(3);
        EXPECT_NEAR(emitter.ParticleCount(), count, 1) << settings;
    }
    // No frame has run here: prewarming alone must supply the 20 x 5 = 100 particles of the steady
    // state.
    EXPECT_NEAR(Emitter("emissionRate='20' startLifetime='5' prewarm='true'").ParticleCount(), 100, 3);
}

TEST_F(ParticleTest, ABurstStopsWithItsLastParticleAndCanBePlayedAgain) {
    ParticleSystem& emitter = Emitter("looping='false' duration='0.1' emissionRate='0' burst='5' startLifetime='1'");
    Headless.RunFor(0.5);
    emitter.Pause();
    // Twice the particles' lifetime passes, so a count of 5 shows that pausing also stops their
    // ageing.
    Headless.RunFor(2);
    EXPECT_TRUE(emitter.IsPaused());
    EXPECT_EQ(emitter.ParticleCount(), 5);

    emitter.Play();
    // Together with the 0.5 seconds before the pause this makes 1.2, past the lifetime of 1.
    Headless.RunFor(0.7);
    EXPECT_TRUE(emitter.IsStopped());
    EXPECT_EQ(emitter.ParticleCount(), 0);

    Time::SetScale(0);
    emitter.Play();
    Headless.RunFrames(3);
    Time::SetScale(1);
    Headless.RunFrames(3);
    EXPECT_EQ(emitter.ParticleCount(), 5) << "the burst waits for time to pass, and comes once";
}

}  // namespace
}  // namespace Engine
