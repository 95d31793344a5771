/*
 * Shows the loading step and the player's name while the game loads. Opening fills in both; after
 * that the step is read again in every update, the name on focus. Closing releases the picture's
 * texture.
 */
#include "game/ux/popups/LoadingScreen.h"

#include "core/types/Describe.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "model/player/PlayerModel.h"

namespace Velmora {
namespace {

// Tries the model's player, then the remembered name, then the remembered id. With no name and an
// id of 42 the result is "#42"; with nothing remembered it is empty.
std::string PlayerDisplayName() {
    // The model may not exist yet when this screen opens, hence the null check.
    const auto player = Game().VelmoraModel ? Game().VelmoraModel->Player : nullptr;
    if (player && player->IsNameSetted && !player->Identifier.empty()) return player->GetFullName();
    if (std::string name = Engine::Preferences::GetString("Player_FullName"); !name.empty()) return name;
    const std::string id = Engine::Preferences::GetString("Player_ID");
    return id.empty() ? "" : "#" + id;
}

}  // namespace

DESCRIBE(LoadingScreen) {
    type.Base<PopupBase>().REQUIRED_FIELDS(_picture, _infoText, _licenseText);
}

void LoadingScreen::OnOpen() {
    PopupBase::OnOpen();
    UpdatePlayerID();
    UpdateLoadingState();
}

void LoadingScreen::OnClose() {
    PopupBase::OnClose();
    // It is seen again only at the next long load, and the screens that come after it need the room.
    if (const auto& sprite = _picture->GetSprite()) sprite->Texture->Release();
}

void LoadingScreen::UpdatePlayerID() {
    _licenseText->SetText(PlayerDisplayName());
}

void LoadingScreen::UpdateLoadingState() {
    _infoText->SetText(Game().GetLoadingState());
}

}  // namespace Velmora
