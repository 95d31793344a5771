/*
 * Names the columns of the dialogue, evidence, opening-text and moment tables for the Describe
 * functions that their structs declare.
 */
#include "model/content/NarrativeTables.h"

#include "model/content/DescribeTable.h"

namespace Velmora::Model {

// A choice row with TurnToPage 40 continues with the rows whose NarrativeId is 40.
DESCRIBE_TABLE(Narrative, Active, Id, NarrativeId, NarrativeLoc, Side, Expression, HideCharacter, CharacterId,
               DisplayedCharacterName, FontStyle, Choice, Moment, TurnToPage);

DESCRIBE_TABLE(EvidenceGathering, Active, EvidenceSceneId, Id, ItemType, Item, NarrativeID, NodeID);

DESCRIBE_TABLE(OpeningTextConfig, Active, Id, LocalizationKey, AudioEventName);

// This table adds no column to the two that it inherits.
DESCRIBE_TABLE(NarrativeMoments, Active, Id);

DESCRIBE_TABLE(SpecialMoments, Active, Id, CaseFile, MissionId, IntelTrigger, ForceBattle, TypeOfMoment, NarrativeID,
               ResumeBattle, TargetImageRevealed, TargetNameRevealed, AddToCasefile);

}  // namespace Velmora::Model
