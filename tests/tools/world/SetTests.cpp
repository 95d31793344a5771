/*
 * Renders the sets as the game would show them and checks two things in each view: the number of
 * triangles, and that no gap shows the background. A Shot names a set, the markup to put in it and
 * a shift of its camera. Take loads, checks and clears away one shot, and SaveSheet calls it for a
 * list and saves the pictures for people to look at. The tests differ only in their sets, figures
 * and camera shifts.
 */
#include <gtest/gtest.h>

#include "engine/platform/Folders.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"
#include "support/engine/HeadlessEngine.h"
#include "support/engine/Pictures.h"

namespace World {
namespace {

using namespace Engine;

// The limit for one rendered view, with figures and any other extras counted in.
constexpr int c_triangleBudget = 25'000;

std::string Figure(const std::string& number, const std::string& place, int yaw, const std::string& clip) {
    return "<Use template='Figure_" + number + "' position='" + place + "' rotation='0 " + std::to_string(yaw) +
           " 0'><BlobShadow/><ClipPlayer playOnEnable='true' clip='Clips#" + clip + "'/></Use>";
}

const std::string c_passersBy = Figure("0083", "-1.2 0 -1", 160, "IdleHandOnHip") +
                                Figure("0014", "0.6 0 -0.4", 230, "IdleTalk") + Figure("0031", "5 0 1.4", 200, "Idle") +
                                Figure("0025", "-6 0 1", 100, "Walk");
// Two fighters stand on either side and are turned by 90 and -90 degrees, so that the sides face
// each other.
const std::string c_fighters =
    Figure("0083", "-2.6 0 -1", 90, "GuardBlade") + Figure("0013", "-4.4 0 1.2", 90, "GuardGun") +
    Figure("0031", "2.6 0 0.6", -90, "GuardHeavy") + Figure("0051", "4.2 0 -1.4", -90, "GuardFists");
const std::string c_alone = Figure("0083", "0 0 0", 170, "IdleHandOnHip");

/// A view of a set: its own camera pose, moved by `Offset` and turned by `Yaw`.
struct Shot {
    std::string Set;
    std::string Extras;
    Vec3 Offset{0};
    float Yaw = 0;
};

class Sets : public Testing::EngineTest {
protected:
    Sets() : EngineTest(Folders::ReadOnlyData()) {}

    Picture Take(const Shot& shot) {
        // The eye is put into the set's own CameraPose. Its background is pure magenta, so that
        // any part of the view the set leaves open stands out.
        const Handle<SceneObject> root = Headless.LoadMarkup(
            "<Object name='Shot' layer='" + std::string(IsStage(shot) ? "PopupCharacters" : "Default") +
            "'><Use template='Set_" + shot.Set + R"('>
            <Object name="Eye" into="CameraPose">
              <Camera fieldOfView="45" far="400" background="#FF00FF"/><PostProcessLayer/>
              <PostProcessVolume bloom.enabled="true" bloom.intensity="0.9" vignette.enabled="true"/>
            </Object></Use>)" +
            shot.Extras + "</Object>");
        const Handle<SceneObject> eye = root->FindDescendant("Eye");
        // Shifts are added to the pose the set gives, and frames are run afterwards so that the
        // picture shows the moved eye.
        eye->SetPosition(eye->Position() + shot.Offset);
        eye->SetEulerAngles(eye->EulerAngles() + Vec3(0, shot.Yaw, 0));
        Headless.RunFrames(8);

        const Picture picture = Testing::TakePicture();
        // Has to be read before the clean-up below, whose extra frame would become the last one.
        EXPECT_LT(Graphics::LastFrame().Triangles, c_triangleBudget) << shot.Set;
        // Bloom and vignette alter the background's colour, so this accepts a range around magenta
        // instead of the exact value. Up to 19 such pixels are let through.
        const auto isGap = [](Color32 pixel) { return pixel.R > 150 && pixel.B > 150 && pixel.G < 20; };
        EXPECT_LT(std::ranges::count_if(picture.Pixels(), isGap), 20) << shot.Set << " does not fill the view";
        root->Destroy();
        // These settings are shared by all shots. Without the reset, what one set changed would
        // carry over into the next picture.
        RenderSettings::Current() = {};
        Headless.RunFrame();
        return picture;
    }

    /// Checks each shot, and saves them together in rows of three. Those from the pose itself are also saved at full
    /// size.
    void SaveSheet(const std::string& name, const std::vector<Shot>& shots) {
        const glm::ivec2 cell(800, 450);
        // Rounds up: 7 shots give 9 / 3 = 3 rows, and 6 give 8 / 3 = 2.
        const int rows = int(shots.size() + 2) / 3;
        Picture sheet(cell.x * 3, cell.y * rows, {14, 26, 34, 255});
        for (int i = 0; i < int(shots.size()); ++i) {
            // The full-size file is named after the set alone, so a list should hold only one
            // unshifted shot of each set, or the later one replaces the earlier. Such a shot is
            // taken twice, once at each size.
            if (shots[i].Offset == Vec3(0)) {
                Screen::SetSize({1280, 720});
                Testing::SavePicture("sets/" + shots[i].Set, Take(shots[i]));
            }
            Screen::SetSize(cell);
            const Picture picture = Take(shots[i]);
            // Rows are counted from the bottom of the sheet, so the row is turned round to put the
            // first shots at the top. With 9 shots, shot 4 goes to x = 800, y = 450, the middle
            // cell.
            sheet.CopyFrom(picture, picture.Area(), i % 3 * cell.x, (rows - 1 - i / 3) * cell.y);
        }
        Testing::SavePicture(name, sheet);
    }

private:
    // Shots of these sets are loaded on the PopupCharacters layer instead of Default.
    static bool IsStage(const Shot& shot) { return shot.Set == "Team" || shot.Set == "Roster" || shot.Set == "Gacha"; }
};

TEST_F(Sets, StreetsKeepToTheBudgetFromEndToEnd) {
    std::vector<Shot> shots;
    for (const char* street : {"Quay", "Arcade", "Heights"}) {
        for (float x : {-6.5f, 0.f, 6.5f}) shots.push_back({street, c_passersBy, {x, 0, 0}});
    }
    SaveSheet("Streets", shots);
}

TEST_F(Sets, ArenasKeepToTheBudgetFromEitherSide) {
    std::vector<Shot> shots;
    for (const char* arena : {"Docks", "Glasshouse", "Foundry"}) {
        // The eye steps 6 m aside, down and forward, then turns 45 degrees back towards the
        // middle. The third shot mirrors this.
        shots.push_back({arena, c_fighters, {-6, -1.8f, 5}, 45});
        shots.push_back({arena, c_fighters});
        shots.push_back({arena, c_fighters, {6, -1.8f, 5}, -45});
    }
    SaveSheet("Arenas", shots);
}

TEST_F(Sets, TheOthersFillTheView) {
    const std::string towers = R"(
        <Use template="Tower_A" position="-16 -40 -50"/><Use template="Tower_B" position="-42 -40 -14"/>
        <Use template="Tower_C" position="-44 -40 -62"/><Use template="Tower_D" position="-70 -40 -45"/>
        <Use template="Tower_FarA" position="-110 -40 -100"/><Use template="Tower_FarB" position="-50 -40 -130"/>)";
    std::string evidence;
    float x = -3.2f;
    for (const char* item : {"Key", "Letter", "Watch", "Ledger", "Plate", "Footprints"}) {
        // x grows before it is used, so the six items stand from -2.3 to 2.2 in steps of 0.9.
        evidence +=
            "<Use template='Evidence_" + std::string(item) + "' position='" + std::to_string(x += 0.9f) + " 0 -2'/>";
    }
    SaveSheet("Stages",
              {{"Map", "<Use template='world/Pin' position='0 0 1'/>"},
               {"Skycar", Figure("0083", "0 0 0.4", 0, "IdleHandsBehind") + towers},
               {"Verdict", c_alone + evidence},
               {"Team", c_alone + Figure("0014", "-1.6 0 0", 170, "Idle") + Figure("0031", "3.2 0 0", 190, "Idle")},
               {"Roster", c_alone},
               {"Gacha", c_alone}});
}

}  // namespace
}  // namespace World
