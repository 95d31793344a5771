/*
 * Fills the leaderboard popup when it opens: old rows go, the board is sorted, and a row is
 * instantiated for each entry. Nothing is redrawn while the popup stays open.
 */
#include "game/social/LeaderboardPopup.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/shell/LeaderboardController.h"
#include "model/social/SharedLeaderboardModel.h"

namespace Velmora {

DESCRIBE(LeaderboardRowItem) {
    type.Base<Component>().REQUIRED_FIELDS(_placement, _name, _score);
}

void LeaderboardRowItem::Init(int32_t placement, std::string name, int64_t score) {
    // Activates the copy, so the prototype itself may be inactive.
    Owner().SetActive(true);
    _placement->SetText(Format("{0}.", placement));
    _name->SetText(std::move(name));
    _score->SetText(ToText(score));
}

DESCRIBE(LeaderboardPopup) {
    type.Base<AnimatedPopup>().REQUIRED_FIELDS(_container, _rowPrototype).HANDLERS(CloseClicked);
}

void LeaderboardPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    _container->DestroyChildren();
    const auto board = Game().LeaderboardController ? Game().LeaderboardController->Leaderboard : nullptr;
    // Without a controller or a board the popup opens empty.
    if (!board) return;

    // Must come before the loop, as a placement is just a position in the list. Equal scores do
    // not share one: 500, 500, 300 become 1, 2, 3.
    board->SortList();
    int32_t placement = 0;
    for (const Model::LeaderboardEntry& entry : board->Entries) {
        Instantiate(_rowPrototype, _container.Get())->Init(++placement, entry.PlayerName, entry.Score);
    }
}

void LeaderboardPopup::CloseClicked() {
    _container->DestroyChildren();
    Close();
}

}  // namespace Velmora
