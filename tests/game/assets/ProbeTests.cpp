#include <gmock/gmock.h>

#include "client/media/analytics/AnalyticsFile.h"
#include "client/media/analytics/ClientAnalyticsManager.h"
#include "engine/platform/Folders.h"
#include "engine/scene/Scenes.h"
#include "game/assets/probes/ButtonAnalytics.h"
#include "game/assets/probes/FpsStatistics.h"
#include "support/engine/HeadlessEngine.h"

namespace {

using namespace Engine;
using namespace Kestrix::Sdk::Analytics;
using namespace testing;
using Velmora::ClientAnalytics::FpsStatistics;
using Velmora::UX::ButtonAnalytics;

using ProbeTest = Testing::EngineTest;

TEST_F(ProbeTest, AButtonShowsItsStyleAndNamesItselfAtTheFirstPress) {
    const auto root = Headless.LoadMarkup(R"(
        <Button name="Buy" selectedButtonStyle="Positive"
                additionalDataKeys="shop item extra" additionalDataValues="gold 7">
          <Image name="Neutral"/><Image name="Positive" active="false"/>
        </Button>)");
    EXPECT_FALSE(root->FindChild("Neutral")->IsActiveSelf());
    EXPECT_TRUE(root->FindChild("Positive")->IsActiveSelf());

    ButtonAnalytics& button = *root->GetComponent<ButtonAnalytics>();
    button.OnPointerUp({});
    EXPECT_EQ(button.AnalyticsId, Scenes::Active().Name() + "_Buy");
    EXPECT_THAT(button.AdditionalFields.Values(), ElementsAre("gold", "7"));
}

TEST_F(ProbeTest, AFrameRateMeasurementIsReportedOnce) {
    FpsStatistics& fps = *FpsStatistics::Instance();
    fps.StopRecording();
    fps.StartRecording("Quay");
    for (const double seconds : {0.25, 0.0, 0.125, 0.125}) Headless.RunFrame(seconds);
    fps.StopRecording();
    fps.StopRecording();
    ClientAnalyticsManager::Deinit();

    List<Bytes> records;
    for (const auto& entry : std::filesystem::directory_iterator(Folders::PersistentData() / "Analytics")) {
        if (entry.path().extension() == ".analytics") records.AddRange(*AnalyticsFile::ReadRecords(Files::Read(entry)));
    }
    ASSERT_EQ(records.Count(), 1);
    std::string text(AsText(records[0]));
    std::erase_if(text, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '.'; });
    EXPECT_THAT(text,
                ContainsRegex("MeasuredFrames.?4.*Slowest[a-zA-Z]*0.25.*Fastest[a-zA-Z]*0.125.*AverageFps8.*Quay"));
}

}  // namespace
