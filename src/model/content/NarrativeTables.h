#pragma once

#include "model/content/ContentTable.h"

namespace Velmora::Model {

/// A line of dialogue or a choice. A dialogue is all the rows with one `NarrativeId`.
struct Narrative : IKepItem {
    int32_t NarrativeId = 0;
    OptionalText NarrativeLoc;  // a text key
    int32_t Side = 0;
    int32_t Expression = 0;  // not read
    bool HideCharacter = false;
    OptionalText CharacterId;
    OptionalText DisplayedCharacterName;
    int32_t FontStyle = 0;   // 1 narration, 2 italic speech
    int32_t Choice = 0;      // the route that it chooses; 0 for a plain line
    OptionalText Moment;     // of the verdict scene
    int32_t TurnToPage = 0;  // the dialogue that follows the choice

    static void Describe(TypeBuilder<Narrative>& type);
};
using NarrativeList = ContentTable<Narrative>;

/// An item to find in an evidence-gathering scene. A scene is all the rows with one `EvidenceSceneId`.
struct EvidenceGathering : IKepItem {
    OptionalText EvidenceSceneId;
    int32_t ItemType = 0;  // 1 for the final item
    OptionalText Item;
    int32_t NarrativeID = 0;
    int32_t NodeID = 0;

    static void Describe(TypeBuilder<EvidenceGathering>& type);
};
using EvidenceGatheringList = ContentTable<EvidenceGathering>;

/// A paragraph of the opening text.
struct OpeningTextConfig : IKepItem {
    OptionalText LocalizationKey;
    OptionalText AudioEventName;

    static void Describe(TypeBuilder<OpeningTextConfig>& type);
};
using OpeningTextConfigList = ContentTable<OpeningTextConfig>;

/// Delivered with the other tables; no rule reads it.
struct NarrativeMoments : IKepItem {
    static void Describe(TypeBuilder<NarrativeMoments>& type);
};
using NarrativeMomentsList = ContentTable<NarrativeMoments>;

/// Delivered with the other tables; no rule reads it.
struct SpecialMoments : IKepItem {
    int32_t CaseFile = 0;
    int32_t MissionId = 0;
    int32_t IntelTrigger = 0;
    int32_t ForceBattle = 0;
    OptionalText TypeOfMoment;
    int32_t NarrativeID = 0;
    bool ResumeBattle = false;
    int32_t TargetImageRevealed = 0;
    int32_t TargetNameRevealed = 0;
    OptionalText AddToCasefile;

    List<int32_t> GetTypeOfMoment() const { return Integers(TypeOfMoment); }

    static void Describe(TypeBuilder<SpecialMoments>& type);
};
using SpecialMomentsList = ContentTable<SpecialMoments>;

}  // namespace Velmora::Model
