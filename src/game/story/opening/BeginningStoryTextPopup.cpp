/*
 * Shows the opening paragraphs as a chain of routines and tweens. Init fades the background and
 * starts ShowText, which builds a hidden label for each table row; FadeInParagraph then continues
 * itself from each tween's completion until the rows run out. Only then does OfferToContinue arm
 * the input flag, and the next tap starts FadeOut, which hands over to the caller. Until then a
 * tap can at most hurry the current paragraph.
 */
#include "game/story/opening/BeginningStoryTextPopup.h"

#include "core/types/Describe.h"
#include "engine/animation/Tween.h"
#include "engine/input/Input.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "model/content/NarrativeTables.h"

namespace Velmora {

using namespace Engine;

namespace {

constexpr const char* c_tapToContinueAudioEventName = "Music_Stinger_GameOpeningChord5";
constexpr float c_secondsBeforeText = 0.5f;

// Writes an alpha as two hexadecimal digits, rounding down: 0.5 gives 127, which is 7 * 16 + 15,
// hence "<alpha=#7F>". The clamp keeps both indices inside the digits.
std::string AlphaTag(float alpha) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    const int value = int(Clamp01(alpha) * 255);
    return std::string("<alpha=#") + digits[value / 16] + digits[value % 16] + ">";
}

// Starts from the alpha that the graphic has at the time of the call, so a fade that replaces an
// unfinished one continues without a jump.
Shared<Tween> Fade(Graphic& graphic, float alpha, float seconds) {
    return Tween::Start(graphic, seconds,
                        [&graphic, from = graphic.Alpha(), alpha](float t) { graphic.SetAlpha(Lerp(from, alpha, t)); });
}

}  // namespace

DESCRIBE(BeginningStoryTextPopup) {
    type.Base<PopupBase>()
        .REQUIRED_FIELDS(_textPrefab, _textRoot, _tapToContinueText, _background)
        .FIELDS(_secondsPerText, _fadeoutDelay, _allowSkipping, _tapToContinueDelay, _tapToContinueFadeTime,
                _bgFadeOutStartDelay, _fadeOutAlpha, _fadeOutTime, _transitionFadeInTime);
}

void BeginningStoryTextPopup::Paragraph::Draw(float highlightAlpha, float alpha) const {
    // Formats from the stored pattern each time, because the label's own text has lost its
    // placeholders after the first draw.
    Label->SetText(Format(Text, AlphaTag(highlightAlpha), AlphaTag(alpha)));
}

void BeginningStoryTextPopup::Init(Action<> callback) {
    _callback = std::move(callback);
    _waitForInput = false;
    FadeBackground(_fadeOutAlpha, _fadeOutTime, _bgFadeOutStartDelay);
    StartRoutine(ShowText());
    Game().UpdateLoadingStep("LoadingComplete_OpeningText");
}

float BeginningStoryTextPopup::InitTransitionOut() {
    FadeBackground(1, _transitionFadeInTime);
    return _transitionFadeInTime;
}

Routine BeginningStoryTextPopup::ShowText() {
    _textRoot->DestroyChildren();
    _paragraphs.clear();
    for (const auto& row : Game().Content().Table<Model::OpeningTextConfigList>()) {
        const Handle<Label> label = Instantiate(_textPrefab, _textRoot.Get());
        label->SetText(Texts().GetUnformattedText(row->LocalizationKey));
        label->Owner().SetActive(false);
        // Reads the pattern back from the label while its placeholders are still in it.
        _paragraphs.Add({label, label->Text(), row->AudioEventName});
    }
    _tapToContinueText->SetAlpha(0);
    _tapToContinueText->Owner().SetActive(false);

    co_await RealSeconds(c_secondsBeforeText);
    FadeInParagraph(0);
}

void BeginningStoryTextPopup::FadeInParagraph(int32_t index) {
    // With three paragraphs the calls run from 0 to 3, and the last one ends the chain. Dropping
    // the tween leaves a tap nothing to hurry. An empty table gets here on the first call.
    if (index == _paragraphs.Count()) {
        _paragraphFade = nullptr;
        StartRoutine(OfferToContinue());
        return;
    }
    const Paragraph& paragraph = _paragraphs[index];
    _paragraphFade = Tween::Start(*this, _secondsPerText, [this, index](float t) { _paragraphs[index].Draw(t, t); });
    _paragraphFade->OnComplete = [this, index] { FadeInParagraph(index + 1); };
    UXHelpers::PlaySound(paragraph.AudioEventName);
    // Drawn transparent before the label is activated, or the raw placeholders could be seen.
    paragraph.Draw(0, 0);
    paragraph.Label->Owner().SetActive(true);
}

Routine BeginningStoryTextPopup::OfferToContinue() {
    co_await Seconds(_tapToContinueDelay);
    _tapToContinueText->Owner().SetActive(true);
    // Taps count from the moment the hint starts to appear, not from the end of its fade.
    _waitForInput = true;
    Fade(*_tapToContinueText, 1, _tapToContinueFadeTime);
}

void BeginningStoryTextPopup::OnUpdate() {
    if (!Input::PrimaryReleased()) return;
    if (std::exchange(_waitForInput, false)) {
        UXHelpers::PlaySound(c_tapToContinueAudioEventName);
        StartRoutine(FadeOut());
    } else if (const Shared<Tween> fade = _paragraphFade; fade && _allowSkipping) {
        // OnComplete puts the next paragraph's tween into _paragraphFade; the local copy keeps
        // this one alive during the call.
        fade->Complete();
    }
}

Routine BeginningStoryTextPopup::FadeOut() {
    Tween::Start(*this, _fadeoutDelay, [this](float t) {
        // Only the second alpha falls: at t = 0.25 the highlighted words stay at 1 while the rest
        // is at 0.75.
        for (const Paragraph& paragraph : _paragraphs) paragraph.Draw(1, 1 - t);
    });
    Fade(*_tapToContinueText, 0, _tapToContinueFadeTime);
    co_await Seconds(_fadeoutDelay);

    const float seconds = _fadeoutDelay - 1;
    for (const Paragraph& paragraph : _paragraphs) Fade(*paragraph.Label, 0, seconds);
    FadeBackground(0, seconds);
    if (const Action<> callback = std::exchange(_callback, {})) {
        Game().UpdateLoadingStep("OpeningText_Finished");
        callback();
    }
}

void BeginningStoryTextPopup::FadeBackground(float alpha, float seconds, float delay) {
    // Two tweens would write the same alpha, so the earlier one goes first, even if it is still
    // waiting out its delay.
    if (_backgroundFade) _backgroundFade->Kill();
    _backgroundFade = Fade(*_background, alpha, seconds);
    _backgroundFade->Delay = delay;
}

}  // namespace Velmora
