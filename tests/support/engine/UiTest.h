#pragma once

#include "engine/platform/Screen.h"
#include "support/engine/UiDriver.h"

namespace Testing {

/// A test on the built assets, with a driver, on a screen where one unit of a canvas is one pixel.
class UiTest : public EngineTest {
protected:
    UiTest() : EngineTest(Engine::Folders::ReadOnlyData()) { Engine::Screen::SetSize({1920, 1080}); }

    /// Puts the markup on a new canvas, runs a frame and returns the canvas's object.
    Handle<Engine::SceneObject> Show(const std::string& markup, const std::string& canvasAttributes = "") {
        const auto canvas = Headless.LoadMarkup("<Canvas " + canvasAttributes + ">" + markup + "</Canvas>");
        Headless.RunFrame();
        return canvas;
    }

    UiDriver Ui{Headless};
};

}  // namespace Testing
