#pragma once

#include "engine/scene/Instantiate.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Label.h"

namespace Velmora {

/// Adds a copy of a button to a list. It shows the text and is named after it.
inline void AddTextButton(const Handle<Engine::Button>& original, Engine::SceneObject& list, const std::string& text,
                          Action<> onClick) {
    const Handle<Engine::Button> button = Engine::Instantiate(original, &list);
    button->Owner().SetName(text);
    button->GetComponentInChildren<Engine::Label>()->SetText(text);
    button->Clicked.Add(std::move(onClick));
}

}  // namespace Velmora
