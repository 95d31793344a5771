#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
class TweenAnimation;
class WidgetGroup;
}  // namespace Engine

namespace Velmora {

class DirectorManualTime;
class VerdictChoiceDrag;
class VerdictController;
class VerdictSound;

/// Turns the drag into a decision: right convicts, left spares. A side locks when the drag has gone far enough, and is
/// chosen when the player lets go while it is locked.
class VerdictResultEvaluation final : public Engine::Component {
public:
    struct Side {
        static void Describe(TypeBuilder<Side>& type);

        /// Fades as the other side gains.
        Handle<Engine::Label> Text;
        Handle<Engine::Image> TextGlow;
        Handle<Engine::Image> Glow;
        Handle<Engine::TweenAnimation> LockTween;
        /// Played when it is chosen.
        Handle<Engine::TweenAnimation> FadeOut;
        std::string LockSFX;
        /// May be empty.
        std::string LockEffect;

        /// The label's, as authored.
        Engine::Color Color;
        float Progress = 0;
        bool Locked = false;

        bool IsFull() const { return Engine::Approximately(Progress, 1); }
        void FadeGlows(float alpha, float seconds) const;
        void SignalLock() const;
    };

    static void Describe(TypeBuilder<VerdictResultEvaluation>& type);

    void Init(bool isFTUEVerdictScene);

    /// A drag begins, or ends without a decision.
    void SetInputStateChanged(bool isDragging);
    /// On release: hands the decision over, if there is one, and takes no other.
    bool CheckIfSelectionDone();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    void FollowDrag();
    void SetProgress(float convict, float save);
    void ShowProgress();
    void ShowSide(Side& side, const Side& other) const;
    void UpdatePulse();
    void UpdateHint();
    Engine::Routine FadeChosenGlow(Handle<Engine::Image> glow);
    void Close();

    Side _convict;
    Side _save;
    Handle<VerdictChoiceDrag> _drag;
    Handle<VerdictController> _controller;
    Handle<VerdictSound> _sound;
    Handle<DirectorManualTime> _decisionAnimation;
    Handle<Engine::Image> _dragPulse;
    Handle<Engine::WidgetGroup> _tutorialGroup;
    // Shares of the screen's width: the dead zone to either side, and what scales the progress.
    float _requiredScreenPercentageStart = 0.02f;
    float _requiredScreenPercentageEnd = 0.22f;
    /// The progress below which the pulse is not seen.
    float _pulseThreshold = 0.5f;
    float _tutorialFadeOutDuration = 0.2f;
    float _tutorialFadeInDuration = 0.6f;
    float _glowFadeDuration = 0.25f;
    float _lockGlowFadeDelay = 0.6f;

    float _scalar = 0;
    bool _isFTUEVerdictScene = false;
    bool _inputInProgress = false;
};

}  // namespace Velmora
