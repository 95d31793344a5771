/*
 * Declares a line that carries two complete sides and shows one at a time, with a single flag that
 * sends later calls to the right one.
 */
#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

class TextTypeWriterEffect;

/// One line of a radio call, typed out on its speaker's side.
class CassunCallingLine final : public Engine::Component {
public:
    struct Speaker {
        static void Describe(TypeBuilder<Speaker>& type);

        Handle<Engine::SceneObject> Container;
        Handle<Engine::Label> Label;
        Handle<TextTypeWriterEffect> WriterEffect;
        Engine::Color NewTextColor;
        Engine::Color OldTextColor;
    };

    static void Describe(TypeBuilder<CassunCallingLine>& type);

    void UpdateVisuals(std::string text, bool isTemlowTalking, Action<> onShowEffectCompleted = {});
    void SetAsOldLine() const;
    void SkipAnimation() const;

private:
    // Both sides have the same fields, so callers need no branch of their own.
    const Speaker& Talking() const { return _isTemlowTalking ? _temlow : _cassun; }

    Speaker _cassun;
    Speaker _temlow;
    Handle<Engine::Image> _temlowPortrait;

    // Until UpdateVisuals sets it, calls go to _cassun.
    bool _isTemlowTalking = false;
};

}  // namespace Velmora
