#pragma once

#include <string_view>

/// The words that the cells of the tutorial's tables are written in.
namespace Velmora::FTUEVocabulary {

// A step's Context: when it starts.
constexpr std::string_view ContextPlayerName = "TriggerPlayerNamePopup";
constexpr std::string_view ContextShowOpeningSequence = "Verdict";
constexpr std::string_view ContextBattleStart = "BattleStart";
constexpr std::string_view ContextBattleEnd = "BattleEnd";
constexpr std::string_view ContextInGameEventTrigger = "InGameEventTrigger";
constexpr std::string_view ContextPopupBroughtToTop = "PopupBroughtToTop";
constexpr std::string_view ContextPopupOpened = "PopupOpened";
constexpr std::string_view ContextPopupUIReady = "PopupUIReady";

/// Looked for in a step's FTUEControl when its screen comes back to the top.
constexpr std::string_view ExternalTrigger = "ExternalTrigger";

// A step's SpecialCondition.
constexpr std::string_view SelectSkill = "SelectSkill";
constexpr std::string_view Tooltip = "Tooltip";
constexpr std::string_view OnNextCombatTurn = "OnNextCombatTurn";
constexpr std::string_view UpdateCase = "UpdateCase";
constexpr std::string_view AllowClickOnCharacter = "AllowClickOnCharacter";

// A step's PreRunner and PostRunner.
constexpr std::string_view ApplySkill = "ApplySkill";
constexpr std::string_view EnablePostProcessScrim = "EnablePostProcessScrim";
constexpr std::string_view DisablePostProcessScrim = "DisablePostProcessScrim";

// A step's SceneName.
constexpr std::string_view StreetHUDPopupName = "StreetHUD";
constexpr std::string_view CombatHUDPopupName = "CombatHUD";
constexpr std::string_view LocationCharacterPopupName = "LocationCharacterPopup";

/// A screen whose name contains this never starts a step.
constexpr std::string_view ReservedKeywordForFTUEPopups = "FTUE";

/// A parent of this name holds a widget's place in its layout, and is switched on with it.
constexpr std::string_view GridRearrangeInhibitor = "GridRearrangeInhibitor";

/// How a step's Target begins when it names something in the world.
constexpr std::string_view WorldEntityPrefix = "WorldEntity_";

}  // namespace Velmora::FTUEVocabulary
