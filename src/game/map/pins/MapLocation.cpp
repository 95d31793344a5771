/*
 * Shows the map's pins for streets and for the place of the daily dungeons, with their lock,
 * badge, timer and streak. MapPins makes a pin through Init, and each refresh then runs
 * UpdateLockedState before it clears and adds again what there is to do. That order matters,
 * because SetAsPlayerLocation, AddDailyDungeon and AddClue all go by _locked. The set given to
 * AddClue stays in _missionSet until the next clearing, and both the timer and the streak are read
 * from it.
 */
#include "game/map/pins/MapLocation.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/IconHolders.h"
#include "game/map/pins/MapPins.h"
#include "game/shell/GameManager.h"
#include "game/ux/ColorHolder.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/popups/Tooltip.h"
#include "model/content/MapTables.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/solo/SoloClueMissionSet.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"

namespace Velmora {
namespace {

using namespace Model;

// A street locked at the start opens through its case. With a mission count of 3, two completed
// missions at difficulty 0 leave it locked and the third opens it; at difficulty 1 or more the
// count no longer matters. If the case isn't found, the street stays locked.
bool IsStreetOpen(const MapLocations& street) {
    if (!street.LockedAtStart) return true;
    const auto file = Game().VelmoraModel->CaseContainerDynamic->GetCurrentCaseById(street.UnlockCaseFile);
    return file && (file->Difficulty > 0 || file->CompletedMissions.Count() >= street.UnlockCaseMissionCount);
}

bool AreDungeonsOpen() {
    return PlayerLevelFeatures::IsFeatureAvailable(Game().Content(), LevelupFeature::DailyDungeon1,
                                                   Game().VelmoraModel->Player->Level);
}

// Asks about the same feature as AreDungeonsOpen, so the level shown on the lock and in the
// tooltip belongs to the condition that opens the place.
int32_t DungeonLevel() {
    return PlayerLevelFeatures::GetLevelForLevelupFeature(Game().Content(), LevelupFeature::DailyDungeon1);
}

}  // namespace

DESCRIBE(MapStreakIcon) {
    type.Base<Component>().REQUIRED_FIELDS(_filled, _empty);
}

void MapStreakIcon::SetWon(bool won) {
    _filled->SetActive(won);
    _empty->SetActive(!won);
}

DESCRIBE(MapLocation) {
    type.Base<MapItem>()
        .REQUIRED_FIELDS(_locationBackground, _locationTypeText, _timerRoot, _timerText, _playerIndicatorRoot)
        .REQUIRED_FIELDS(_notificationBadge, _lockedRoot, _unlockedAt)
        .FIELDS(_missionChain)
        .HANDLERS(OnLockedClick);
}

// Decides both which rows MapPins makes a pin for and, through IsStale, which pins it removes, so
// the two can't disagree.
bool MapLocation::GetsPin(const MapLocations& row) {
    return row.LocationType == MapLocationType::Location || row.LocationType == MapLocationType::DailyDungeon;
}

void MapLocation::Init(Shared<MapLocations> row) {
    // Must come before the move below, which empties `row`; from there on the row is reached
    // through LocationDefinition.
    Id = row->Id;
    LocationDefinition = std::move(row);
    Identify(Id);
    // The map lies in x and z, so the row's PosY becomes z: a row at 3 and 5 stands at (3, 0, 5).
    Owner().SetLocalPosition({LocationDefinition->PosX, 0, LocationDefinition->PosY});
    MapLocationIconHolder::AsyncSetIcon(_locationBackground, Id);
    // Without a challenge yet, the streak starts hidden, and one that has run out leaves it so.
    UpdateMissionStreak();
}

// Looks the id up in the current content, since LocationDefinition would still hold a row that the
// table has dropped.
bool MapLocation::IsStale() const {
    const auto row = Game().Content().Table<MapLocationsList>().Find(Id);
    return !row || !GetsPin(*row);
}

void MapLocation::UpdateLockedState() {
    const bool isStreet = LocationDefinition->LocationType == MapLocationType::Location;
    _locked = !(isStreet ? IsStreetOpen(*LocationDefinition) : AreDungeonsOpen());
    _lockedRoot->SetActive(_locked);
    // Only the dungeons open by level, so a locked street hides the level together with the object
    // around it.
    _unlockedAt->Owner().Parent()->SetActive(_locked && !isStreet);
    _unlockedAt->SetText(ToText(DungeonLevel()));
    _locationTypeText->SetText(Texts().GetMapLocationName(Id));
}

void MapLocation::OnLockedClick() {
    // Where it has no room above the lock, or would cover another pin there, it goes under the whole pin, name and
    // all, or beside it. The other pins' captions move out of its way where they can.
    List<Handle<Engine::Widget>> marks, captions;
    for (const auto& pin : Owner().GetComponentInParent<MapPins>()->All<MapItem>()) {
        // This pin's own caption is passed to the tooltip separately, and its lock is what the
        // tooltip is anchored to.
        if (pin.Get() == this) continue;
        marks.AddRange(pin->Marks());
        captions.AddRange(pin->CaptionRows());
    }
    Tooltip::Show(_lockedRoot,
                  LocationDefinition->LocationType == MapLocationType::Location
                      ? Texts().GetText("LOC_UI_MAP_OPENS_WITH_CASE", LocationDefinition->UnlockCaseFile)
                      : Texts().GetText("LOC_UI_MAP_OPENS_AT_LEVEL", DungeonLevel()),
                  _caption, marks, captions);
}

void MapLocation::SetAsPlayerLocation(bool active) {
    _playerIndicatorRoot->SetActive(active && !_locked);
}

// Leaves the streak icons alone: UpdateMissionStreak, called after the adding, hides them if no
// set has come back.
void MapLocation::ClearNotification() {
    _missionSet = nullptr;
    _timerRoot->SetActive(false);
    _notificationBadge->SetActive(false);
    ShowLit(false);
}

void MapLocation::AddDailyDungeon(const DailyDungeonMission& mission) {
    if (_locked) return;
    ShowLit(true);
    // The badge is only ever turned on here, so one uncompleted dungeon is enough, whatever the
    // order: a completed one added after it doesn't take the badge away.
    if (!mission.IsCompleted) _notificationBadge->SetActive(true);
}

void MapLocation::AddClue(Shared<SoloClueMissionSet> set) {
    // A locked street doesn't keep the set, so HasSoloClueMission stays false and the streak stays
    // hidden.
    if (_locked) return;
    _missionSet = std::move(set);
    _timerRoot->SetActive(_missionSet->MissionCount > 0);
    _notificationBadge->SetActive(true);
    ShowLit(true);
}

void MapLocation::OnUpdate() {
    if (!_missionSet || !Game().VelmoraModel) return;
    // The count is read again because the set is shared with the model and may change between
    // refreshes.
    _timerRoot->SetActive(_missionSet->MissionCount >= 1);
    _timerText->SetText(UXHelpers::FormatTime(_missionSet->GetTimeRemaining(Game().Pipeline->Time())));
}

void MapLocation::ShowLit(bool isLit) {
    _locationBackground->SetColor(ColorHolder::Instance()->GetColorByName(isLit ? "MapIconNormal" : "MapIconDimmed"));
}

void MapLocation::UpdateMissionStreak() {
    if (!_missionSet) {
        for (const auto& step : _missionChain) step->Owner().SetActive(false);
        return;
    }
    // A challenge that has run out, or has no battles, leaves the chain as it was.
    if (_missionSet->GetTimeRemaining(Game().Pipeline->Time()) == 0 || _missionSet->MissionCount < 1) return;
    // With five icons, a MissionCount of 3 and a WinStreak of 2, the first three show, two filled
    // and one empty, and the last two are hidden. Battles beyond the number of icons aren't shown.
    for (int i = 0; i < _missionChain.Count(); ++i) {
        _missionChain[i]->Owner().SetActive(i < _missionSet->MissionCount);
        _missionChain[i]->SetWon(i < _missionSet->WinStreak);
    }
}

}  // namespace Velmora
