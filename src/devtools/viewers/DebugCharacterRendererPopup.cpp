/*
 * Runs as one routine that works through the character table, leaving out clones. SaveAll starts
 * CoSaveAll, which empties the stage and then awaits LoadCharacter and TakeShots for one character
 * at a time. Two counters carry the progress between characters: TakeShots moves the row on, and
 * WriteSheet reads it to tell a full sheet from a partial one and numbers the files.
 */
#include "devtools/viewers/DebugCharacterRendererPopup.h"

#include "core/io/Files.h"
#include "core/types/Describe.h"
#include "devtools/Screenshots.h"
#include "devtools/diagnostics/HUDFPS.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/CharacterLoader.h"
#include "game/collection/roster/CharacterRotator.h"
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
        .REQUIRED_FIELDS(_nameIdText, _characterVisualRoot, _characterRotator, _framed, _controls)
        .FIELDS(_bodyTypeNames, _bodyTypeScales)
        .HANDLERS(SaveAll);
}

void DebugCharacterRendererPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    // CoSaveAll closes the popup with the controls still hidden, so each opening must show them
    // again.
    _controls->SetActive(true);
}

void DebugCharacterRendererPopup::SaveAll() {
    // Gone for good, so that no key brings it back into a picture.
    if (const auto overlay = HUDFPS::Instance()) overlay->Owner().Destroy();
    // The photographed square is a fixed number of pixels, so the layout is scaled against the
    // screen's height: 0.5 at 2160 pixels.
    for (const auto& object : _framed) object->SetLocalScale(Vec3(1080.f / float(Screen::Height())));
    StartRoutine(CoSaveAll());
}

Routine DebugCharacterRendererPopup::CoSaveAll() {
    _currentFile = _currentRow = 0;
    co_await EndOfFrame();
    const auto rows =
        Game().Content().Table<Model::CharactersList>().Where([](const auto& row) { return !row->Clone; });
    _controls->SetActive(false);
    try {
        for (int i = 0; i < rows.Count(); ++i) {
            _characterVisualRoot->DestroyChildren();
            co_await EndOfFrame();
            co_await LoadCharacter(rows[i]->Id);
            co_await EndOfFrame();
            co_await TakeShots(rows[i]->Id, i == rows.Count() - 1);
        }
    } catch (...) {
        // On failure the popup stays open, so its controls must come back before the exception
        // goes on.
        _controls->SetActive(true);
        throw;
    }
    Close();
}

Routine DebugCharacterRendererPopup::LoadCharacter(std::string characterId) {
    // The holder is shared with the callback, so a model that arrives late has somewhere to go
    // even if this routine has ended.
    const auto loaded = std::make_shared<Handle<SceneObject>>();
    CharacterLoader::Instance()->LoadCharacter(CharacterHelpers::GetCharacterVisualId(characterId),
                                               [loaded](Handle<SceneObject> model) { *loaded = model; });
    co_await Until([loaded] { return bool(*loaded); });

    const Handle<SceneObject> figure = Instantiate(*loaded, _characterVisualRoot.Get());
    CharacterHelpers::ChangeAllLayersInSceneObject(figure, _characterVisualRoot->Layer());
    const auto animation = figure->GetComponent<CharacterAnimation>();
    const int type = animation && animation->Metadata ? _bodyTypeNames.IndexOf(animation->Metadata->Bodytype) : -1;
    figure->SetLocalPosition(Vec3());
    figure->SetLocalRotation(Quat());
    // The two lists are matched by position; a missing component, missing metadata or a position
    // without a scale gives 1.
    figure->SetLocalScale(Vec3(_bodyTypeScales.HasIndex(type) ? _bodyTypeScales[type] : 1.f));
    if (animation) animation->SetIsCombat(true);
    _characterRotator->ResetRotation();
}

Routine DebugCharacterRendererPopup::TakeShots(std::string id, bool last) {
    Files::CreateFolders(ScreenshotFolder());
    if (!_collectTexture) _collectTexture = New<Picture>(c_shots * c_square, c_bandsPerSheet * c_square);
    for (int shot = 0; shot < c_shots; ++shot) {
        _nameIdText->SetText(shot == 0 ? Texts().GetCharacterName(id) + "\n" + id : "");
        _characterRotator->SetRotation(float(90 * shot));
        // The new text and angle must be drawn before the capture.
        co_await EndOfFrame();

        // A screen smaller than the square gives only what it has.
        const Picture screen = Graphics::Capture();
        const PixelRect middle{(screen.Width() - c_square) / 2, (screen.Height() - c_square) / 2, c_square, c_square};
        // Rows count from the top but the picture's y from the bottom: row 0 goes to y 3584, row 7
        // to y 0.
        _collectTexture->CopyFrom(screen, middle, shot * c_square, c_square * (c_bandsPerSheet - 1 - _currentRow));
        co_await NextFrame();
    }
    _currentRow = (_currentRow + 1) % c_bandsPerSheet;
    if (_currentRow == 0 || last) WriteSheet();
}

/// A sheet that is not full is cut down to its filled bands, which are the top ones.
void DebugCharacterRendererPopup::WriteSheet() {
    const Path file = ScreenshotFolder() / Format("Collection_{0}.png", _currentFile++);
    // TakeShots has already moved the row on, so 0 here means that all eight bands are filled.
    if (_currentRow == 0) return _collectTexture->SavePng(file);
    // After three characters the cut is 1536 pixels high and is taken from y 2560 up.
    Picture top(_collectTexture->Width(), _currentRow * c_square);
    top.CopyFrom(*_collectTexture, {0, _collectTexture->Height() - top.Height(), top.Width(), top.Height()}, 0, 0);
    top.SavePng(file);
}

}  // namespace Velmora
