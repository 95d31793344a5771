/*
 * Turns the distance of a drag into progress for one of two sides, and that progress into colours,
 * glows, an animation target, sound levels and a pulse. While input is in progress, OnUpdate
 * measures and shows it every frame; SetInputStateChanged starts this and, when a drag ends, puts
 * both sides back to zero. CheckIfSelectionDone commits a side whose progress is full and shuts
 * the component down through Close. It has to be asked before SetInputStateChanged(false), which
 * clears the progress that it reads.
 */
#include "game/story/verdict/VerdictResultEvaluation.h"

#include "client/ui/effects/EffectController.h"
#include "client/ui/effects/EffectManager.h"
#include "core/types/Describe.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/assets/markup/Vocabulary.h"
#include "engine/platform/Screen.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Time.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/story/staging/DirectorManualTime.h"
#include "game/story/verdict/VerdictChoiceDrag.h"
#include "game/story/verdict/VerdictController.h"
#include "game/story/verdict/VerdictSound.h"
#include "game/ux/UXHelpers.h"

namespace Velmora {

using namespace Engine;

namespace {

/// Effects are sized in metres, and a label in the canvas's units.
constexpr float c_lockEffectScale = 100;

}  // namespace

DESCRIBE(VerdictResultEvaluation::Side) {
    type.REQUIRED_FIELDS(Text, TextGlow, Glow, LockTween, FadeOut)
        .FIELDS(LockEffect, LockSFX)
        .AnnotateMember(CheckedAs{"sound"});
}

DESCRIBE(VerdictResultEvaluation) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_drag, _controller, _sound, _decisionAnimation, _dragPulse, _tutorialGroup)
        .FIELDS(_convict, _save, _requiredScreenPercentageStart, _requiredScreenPercentageEnd, _pulseThreshold,
                _tutorialFadeOutDuration, _tutorialFadeInDuration, _glowFadeDuration, _lockGlowFadeDelay);
}

void VerdictResultEvaluation::Side::FadeGlows(float alpha, float seconds) const {
    Glow->CrossFadeAlpha(alpha, seconds);
    TextGlow->CrossFadeAlpha(alpha, seconds);
}

void VerdictResultEvaluation::Side::SignalLock() const {
    LockTween->Restart();
    UXHelpers::PlaySound(LockSFX);
    if (LockEffect.empty()) return;
    // PlayEffect may give nothing back, and then the lock goes without its effect.
    if (const auto effect =
            Kestrix::Sdk::UX::Effect::EffectManager::Instance()->PlayEffect(LockEffect, Text->Owner())) {
        effect->Owner().SetLocalScale(Vec3(c_lockEffectScale));
    }
}

void VerdictResultEvaluation::Init(bool isFTUEVerdictScene) {
    _isFTUEVerdictScene = isFTUEVerdictScene;
    _dragPulse->SetAlpha(0);
    // Outside the tutorial's verdict the hint stays at zero, since OnUpdate calls UpdateHint just
    // for that scene.
    _tutorialGroup->SetAlpha(isFTUEVerdictScene ? 1 : 0);
    _drag->Init(this);
}

void VerdictResultEvaluation::OnCreate() {
    // Taken before ShowSide first turns a locked label white; OnEnable and the end of a lock both
    // go back to this colour.
    for (Side* side : {&_convict, &_save}) side->Color = side->Text->GetColor();
}

void VerdictResultEvaluation::OnEnable() {
    for (const Side* side : {&_convict, &_save}) {
        side->Text->SetColor(side->Color);
        // Zero seconds, so that no glow of an earlier lock is seen fading.
        side->FadeGlows(0, 0);
    }
    _sound->StartLoops();
}

void VerdictResultEvaluation::OnUpdate() {
    if (_inputInProgress) {
        FollowDrag();
        ShowProgress();
    }
    // Comes after SetProgress has written the pulse's alpha, which decides whether the pulse grows
    // or starts over. It also runs without a drag, so that a pulse hidden by a release goes back
    // to zero size.
    UpdatePulse();
    if (_isFTUEVerdictScene) UpdateHint();
}

void VerdictResultEvaluation::FollowDrag() {
    const float distance = _drag->GetHorizontalDistance() / float(Screen::Width());
    // Within the dead zone the last leaning holds.
    if (std::abs(distance) < _requiredScreenPercentageStart) return;

    // The dead zone is added to the distance, so progress starts above zero and is full before the
    // end share is reached. With 0.02 and 0.22, a distance of 0.02 gives 0.04 / 0.22, about 0.18;
    // 0.1 gives about 0.55; and 0.2 gives 1, which locks the side.
    const float progress =
        Clamp01((std::abs(distance) + _requiredScreenPercentageStart) / _requiredScreenPercentageEnd);
    // One side is always zero here, so crossing over drops the former side's lock in the same
    // frame.
    distance > 0 ? SetProgress(0, progress) : SetProgress(progress, 0);
}

void VerdictResultEvaluation::SetProgress(float convict, float save) {
    _convict.Progress = convict;
    _save.Progress = save;
    // Stretches what lies above the threshold over the whole range of alpha: with 0.5, a progress
    // of 0.5 gives 0, 0.75 gives 0.5 and 1 gives 1. The threshold has to stay below 1, or the
    // division has nothing to divide by.
    _dragPulse->SetAlpha(Clamp01((std::max(convict, save) - _pulseThreshold) / (1 - _pulseThreshold)));
}

void VerdictResultEvaluation::ShowProgress() {
    ShowSide(_convict, _save);
    ShowSide(_save, _convict);
    // The middle, 0.5, is undecided. A full conviction gives 1 and a full sparing 0, the same ends
    // that CheckIfSelectionDone sets.
    _decisionAnimation->TargetValue = 0.5f + 0.5f * (_convict.Progress - _save.Progress);
    _sound->Lean(_convict.Progress, _save.Progress);
}

void VerdictResultEvaluation::ShowSide(Side& side, const Side& other) const {
    // Acts on a change of the lock alone. Without this test the tween, sound and effect would
    // start again in every frame that the side stays full.
    if (side.Locked != side.IsFull()) {
        side.Locked = side.IsFull();
        if (side.Locked) side.SignalLock();
        side.Text->SetColor(side.Locked ? Color::White : side.Color);
        side.FadeGlows(side.Locked ? 1 : 0, _glowFadeDuration);
    }
    // Written on every call and after the colour, so that the label follows the other side's
    // progress whatever a change of lock has just set.
    side.Text->SetAlpha(1 - other.Progress);
}

void VerdictResultEvaluation::UpdatePulse() {
    _scalar += Time::Delta();
    // The size grows from 0 to 1 in about a second and starts over. SetProgress clamps the alpha,
    // so it is exactly zero at or below the threshold, and the next pulse begins from nothing.
    if (_scalar > 1 || _dragPulse->Alpha() == 0) _scalar = 0;
    _dragPulse->Owner().SetLocalScale(Vec3(_scalar));
}

void VerdictResultEvaluation::UpdateHint() {
    // Alpha per second: with 0.2 and 0.6 seconds, the hint loses 5 a second during a drag and
    // regains about 1.67 a second after it. Both durations must be above zero.
    const float rate = _inputInProgress ? -1 / _tutorialFadeOutDuration : 1 / _tutorialFadeInDuration;
    _tutorialGroup->SetAlpha(Clamp01(_tutorialGroup->Alpha() + rate * Time::Delta()));
}

void VerdictResultEvaluation::SetInputStateChanged(bool isDragging) {
    if (!isDragging) {
        SetProgress(0, 0);
        // OnUpdate shows progress just while input is in progress, so the return to neutral has to
        // be shown here, once.
        ShowProgress();
    }
    // Follows ShowProgress, whose call to Lean moves the transition's timer on; the next drag then
    // eases in from zero.
    _sound->RestartTransition();
    _inputInProgress = isDragging;
}

bool VerdictResultEvaluation::CheckIfSelectionDone() {
    // Full means locked, so a release short of that returns false and changes nothing.
    const bool convicted = _convict.IsFull();
    if (!convicted && !_save.IsFull()) return false;

    const Side& chosen = convicted ? _convict : _save;
    _decisionAnimation->TargetValue = convicted ? 1 : 0;
    _controller->SelectionDone(convicted);
    _sound->PlayOutcome(convicted);
    chosen.FadeOut->Play();
    // The routine gets its own copy of the handle, as it runs on after this call has returned.
    StartRoutine(FadeChosenGlow(chosen.Glow));
    Close();
    return true;
}

/// Asked again in every frame of its length, the fade slows as it goes.
Routine VerdictResultEvaluation::FadeChosenGlow(Handle<Image> glow) {
    // Both this wait and the loop below count unscaled time, so a slowed or paused game does not
    // hold up the fade.
    co_await RealSeconds(_lockGlowFadeDelay);
    for (float time = 0; time < _glowFadeDuration; time += Time::UnscaledDelta()) {
        glow->CrossFadeAlpha(0, _glowFadeDuration);
        co_await NextFrame();
    }
}

// Clearing the progress makes a second CheckIfSelectionDone return false. ShowProgress is left out
// on purpose of the outcome: it would unlock the chosen side and take the animation back to the
// middle.
void VerdictResultEvaluation::Close() {
    SetEnabled(false);
    _inputInProgress = false;
    _drag->Owner().SetActive(false);
    // The pulse stays as it was.
    _convict.Progress = _save.Progress = 0;
    _tutorialGroup->SetAlpha(0);
}

}  // namespace Velmora
