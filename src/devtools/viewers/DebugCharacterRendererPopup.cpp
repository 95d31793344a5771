#include "devtools/viewers/DebugCharacterRendererPopup.h"

#include "core/types/Describe.h"
#include "devtools/Screenshots.h"
#include "devtools/diagnostics/HUDFPS.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/CharacterLoader.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/combat/character/CharacterMetadata.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "model/content/CharacterTables.h"

namespace Velmora {

using namespace Engine;

namespace {

constexpr int c_square = 512;
constexpr int c_shots = 4;
constexpr int c_bandsPerSheet = 8;

}  // namespace

DESCRIBE(DebugCharacterRendererPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_nameIdText, _characterVisualRoot, _framed, _controls)
        .FIELDS(_bodyTypeScales)
        .HANDLERS(SaveAll);
}

void DebugCharacterRendererPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    _controls->SetActive(true);
}

void DebugCharacterRendererPopup::SaveAll() {
    if (const auto overlay = HUDFPS::Instance()) overlay->SetEnabled(false);
    for (const auto& object : _framed) object->SetLocalScale(Vec3(1080.f / float(Screen::Height())));
    StartRoutine(CoSaveAll());
}

Routine DebugCharacterRendererPopup::CoSaveAll() {
    const auto rows =
        Game().Content().Table<Model::CharactersList>().Where([](const auto& row) { return !row->Clone; });
    _controls->SetActive(false);
    try {
        for (int first = 0; first < rows.Count(); first += c_bandsPerSheet) {
            const int bands = std::min(c_bandsPerSheet, rows.Count() - first);
            const auto sheet = New<Picture>(c_shots * c_square, bands * c_square);
            for (int band = 0; band < bands; ++band) {
                co_await LoadCharacter(rows[first + band]->Id);
                co_await TakeShots(rows[first + band]->Id, sheet, (bands - 1 - band) * c_square);
            }
            sheet->SavePng(ScreenshotFolder() / Format("Collection_{0}.png", first / c_bandsPerSheet));
        }
    } catch (...) {
        _controls->SetActive(true);
        throw;
    }
    Close();
}

Routine DebugCharacterRendererPopup::LoadCharacter(std::string characterId) {
    _characterVisualRoot->DestroyChildren();
    const auto loaded = std::make_shared<Handle<SceneObject>>();
    CharacterLoader::Instance()->LoadCharacter(CharacterHelpers::GetCharacterVisualId(characterId),
                                               [loaded](Handle<SceneObject> model) { *loaded = model; });
    co_await Until([loaded] { return bool(*loaded); });

    const Handle<SceneObject> figure = Instantiate(*loaded, _characterVisualRoot.Get());
    CharacterHelpers::ChangeAllLayersInSceneObject(figure, _characterVisualRoot->Layer());
    if (const auto animation = figure->GetComponent<CharacterAnimation>()) {
        if (animation->Metadata) figure->SetLocalScale(Vec3(_bodyTypeScales.ValueOr(animation->Metadata->Bodytype, 1)));
        animation->SetIsCombat(true);
    }
    co_await NextFrame();
}

Routine DebugCharacterRendererPopup::TakeShots(std::string id, Shared<Picture> sheet, int y) {
    for (int shot = 0; shot < c_shots; ++shot) {
        _nameIdText->SetText(shot == 0 ? Texts().GetCharacterName(id) + "\n" + id : "");
        _characterVisualRoot->SetLocalEulerAngles({0, 180 + 90 * shot, 0});
        co_await EndOfFrame();

        const Picture screen = Graphics::Capture();
        const PixelRect middle{(screen.Width() - c_square) / 2, (screen.Height() - c_square) / 2, c_square, c_square};
        sheet->CopyFrom(screen, middle, shot * c_square, y);
        co_await NextFrame();
    }
}

}  // namespace Velmora
