/*
 * Compares lookups by a bare character id with the started game's own content: a rating must match
 * that of a real character given at the same level and rarity, and a shortened id is refused.
 */
#include <gmock/gmock.h>

#include "game/assets/CharacterHelpers.h"
#include "model/character/CharacterModel.h"
#include "support/game/GameTest.h"

namespace {

using namespace Velmora;
using namespace testing;

using CharacterHelperTest = Testing::GameTest;

TEST_F(CharacterHelperTest, TheRatingOfAnIdIsThatOfSuchACharacterWithoutMemories) {
    StartPastTutorial();
    const std::string id = "0021_Character_LucanDeverel";
    // Each pair is level then rarity, while the helper takes rarity first: {12, 3} is passed as
    // (id, 3, 12).
    for (const auto& [level, rarity] : {std::pair{1, 2}, {12, 3}}) {
        EXPECT_EQ(CharacterHelpers::GetCharacterPowerRating(id, rarity, level),
                  GiveCharacter(id, level, rarity)->GetPowerRating(Game().Content()))
            << "level " << level << ", rarity " << rarity;
    }
}

TEST_F(CharacterHelperTest, AnIdOutsideTheTableIsNotFound) {
    StartPastTutorial();
    EXPECT_EQ(CharacterHelpers::GetCharacterVisualId("0011_Character_ConstablePike"), "0011_Character_ConstablePike");
    EXPECT_TRUE(CharacterHelpers::IsCharacterInKEP("0011_Character_ConstablePike"));
    EXPECT_FALSE(CharacterHelpers::IsCharacterInKEP("0011"));
    EXPECT_THAT([] { CharacterHelpers::GetCharacterVisualId("0011"); },
                ThrowsMessage<std::exception>("Character not found, id: 0011"));
}

}  // namespace
