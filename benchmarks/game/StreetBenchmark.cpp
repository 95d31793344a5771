/*
 * Publishes the frame times of the street while the camera travels back and forth along its spline
 * over 600 frames.
 */
#include "FrameFigures.h"
#include "game/location/camera/CameraController.h"
#include "game/location/camera/CameraSpline.h"
#include "support/game/StreetTest.h"

namespace {

using namespace Engine;

/// The first street under its HUD, with the camera sweeping from end to end.
struct BusyStreet : Testing::StreetTest {
    void TestBody() override {}

    void Measure(benchmark::State& state) {
        Enter();
        const auto camera = Velmora::CameraController::Instance();
        Host::On(Phase::Input).Add(camera.Get(), [camera, travelled = New<float>()] {
            // A fixed step per frame keeps the path the same at any frame rate: 600 frames move 60
            // units, turning back at each end of the spline.
            camera->ScrollDistance = PingPong(*travelled += 0.1f, camera->Spline()->TotalDistance());
            camera->UpdateCamera();
        });
        ReportFrames(state, "street", Headless);
    }
};

void StreetFrames(benchmark::State& state) {
    BusyStreet().Measure(state);
}
BENCHMARK(StreetFrames)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
