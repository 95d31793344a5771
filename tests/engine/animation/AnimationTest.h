#pragma once

#include <gmock/gmock.h>

#include "core/types/Describe.h"
#include "engine/scene/Component.h"
#include "support/engine/HeadlessEngine.h"

namespace Engine {

/// Something to animate, which notes the events that reach it.
struct Puppet : Component {
    struct Glass {
        static void Describe(TypeBuilder<Glass>& type) { type.FIELDS(Shine); }

        float Shine = 0;
    };

    static void Describe(TypeBuilder<Puppet>& type) {
        type.Base<Component>().FIELDS(Level, Count, Tint, Eye, Label).HANDLERS(Knock, Say, Jump, Vanish);
    }

    void Knock() { Heard.Add("knock"); }
    void Say(std::string text) { Heard.Add(text); }
    void Jump(int height) { Heard.Add("jump " + std::to_string(height)); }
    void Vanish() { Owner().DestroyNow(); }

    float Level = 0;
    int Count = 0;
    Color Tint;
    Glass Eye;
    std::string Label;
    List<std::string> Heard;
};

class AnimationTest : public Testing::EngineTest {
protected:
    /// An object with a puppet, a child "Hand" with another, and this markup.
    void Stage(const std::string& markup) {
        Root = Headless.LoadMarkup(
            "<Object name='Root'><Puppet/><Object name='Arm'><Object name='Hand'><Puppet/></Object></Object>" + markup +
            "</Object>");
        Doll = Root->GetComponent<Puppet>();
        Hand = Root->FindDescendant("Hand");
    }

    /// In frames of a sixteenth of a second, which add up exactly.
    void Run(double seconds) {
        for (int frame = 0; frame < seconds * 16; ++frame) Headless.RunFrame(1.0 / 16);
    }

    Handle<SceneObject> Root, Hand;
    Handle<Puppet> Doll;
};

}  // namespace Engine
