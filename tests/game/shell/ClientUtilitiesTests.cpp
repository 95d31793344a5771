/*
 * Checks how values from the platform reach the shell: host ids, the kind of network, a file
 * error's text, screen density and game time. The cases share nothing but the headless fixture.
 * Where one needs a known input it sets a global, such as the current activity or the screen's
 * density, before the code that reads it runs. The network override and the time scale are put
 * back by the cases that change them.
 */
#include <gmock/gmock.h>

#include "core/io/Files.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/Folders.h"
#include "engine/scene/Maths.h"
#include "engine/scene/Time.h"
#include "game/shell/device/DeviceInfoHelper.h"
#include "game/shell/services/OutsideServices.h"
#include "game/shell/utilities/ClientUtils.h"
#include "model/player/AnalyticsCommands.h"
#include "support/engine/UiTest.h"

namespace Velmora {
namespace {

using namespace Engine;
using namespace testing;
using ClientUtilitiesTest = Testing::UiTest;

// Three different answers, so that ids in each other's fields would show: the Android id becomes
// DeviceId, while the host's device id becomes DeviceModelId.
struct Host : KestrixActivity {
    std::string GetDeviceID() const override { return "model-7"; }
    std::string GetAndroidID() const override { return "android-3"; }
    std::string GetInstallerPackageName() const override { return "store"; }
};

TEST_F(ClientUtilitiesTest, TheDeviceIsToldWithTheHostsIdsInTheirPlacesAndItsNetworkByKind) {
    OutsideServices::Current().Activity = New<Host>();
    const Model::DeviceInfo device = DeviceInfoHelper::GetDeviceInfo();
    EXPECT_EQ(device.DeviceId, "android-3");
    EXPECT_EQ(device.DeviceModelId, "model-7");
    EXPECT_EQ(device.InstallerPackageName, "store");

    const struct {
        NetworkReachability Reachability;
        const char* Name;
        bool Wifi;
    } networks[] = {{NetworkReachability::NotReachable, "Offline", false},
                    {NetworkReachability::MobileData, "Cellular", false},
                    {NetworkReachability::LocalNetwork, "Wifi", true}};
    for (const auto& network : networks) {
        Device::OverrideReachability(network.Reachability);
        EXPECT_EQ(ClientUtils::GetNetworkStateForAnalytics(), network.Name);
        EXPECT_EQ(DeviceInfoHelper::GetDeviceInfo().Wifi, network.Wifi) << network.Name;
    }
    // An empty optional ends the override, which the loop leaves at LocalNetwork.
    Device::OverrideReachability(std::nullopt);
}

TEST_F(ClientUtilitiesTest, AMissingPackagedFileNamesItsPathAndWhy) {
    const std::string path = (Folders::ReadOnlyData() / "BinaryKep/NoSuchList").native();
    try {
        ClientUtils::LoadFileFromStreamingAssets("BinaryKep/NoSuchList");
        FAIL() << "read a file that is not there";
    } catch (const IOException& error) {
        EXPECT_THAT(error.what(), StartsWith("Failed to load " + path + ":"));
        // The wording after the colon is left open; it just has to be there.
        EXPECT_GT(std::string_view(error.what()).size(), ("Failed to load " + path + ":").size());
    }
}

TEST_F(ClientUtilitiesTest, TheDragThresholdFollowsTheScreensDensity) {
    Screen::SetDpi(480);
    Headless.LoadMarkup(R"(<Object><DragThreshold referenceDPI="160" referencePixelDragThreshold="10"/></Object>)");
    Headless.RunFrame();
    // The reference threshold grows with the density: 10 * 480 / 160 = 30 pixels.
    EXPECT_EQ(Input::DragThreshold(), 30);
}

TEST_F(ClientUtilitiesTest, ARotatorTurnsInGameTime) {
    const auto spinning = Headless.LoadMarkup(R"(<Object><Rotator rotationSpeed="0 90 0"/></Object>)");
    Headless.RunFrame();
    const Quat start = spinning->Rotation();
    // Four frames of 0.25 seconds make one second, which at 90 degrees a second is a quarter turn
    // about Y.
    for (int i = 0; i < 4; ++i) Headless.RunFrame(0.25);
    const Quat quarterTurn = AngleAxis(90, Vec3(0, 1, 0));
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(spinning->Rotation(), quarterTurn * start)), 1, 1e-4);

    Time::SetScale(0);
    const Quat paused = spinning->Rotation();
    // If this second counted, the object would turn another 90 degrees and the product would fall
    // to about 0.71.
    Headless.RunFrame(1);
    Time::SetScale(1);
    EXPECT_NEAR(std::abs(glm::dot(spinning->Rotation(), paused)), 1, 1e-6);
}

}  // namespace
}  // namespace Velmora
