#pragma once

#include "engine/scene/Maths.h"
#include "game/map/pins/MapItem.h"

namespace Velmora {

/// Where the HUD over the map has a control or a text, on the screen; nothing while it is closed.
List<Engine::Rect> WhatTheHudShows();

/// Keeps what the pins of the map say off each other, at every zoom and window size.
///
/// A pin's caption (its name, with a timer or a streak) hangs below its marker where it covers no other pin's
/// marker, figure, lock, badge or caption there, nor an open tooltip; otherwise it goes to the first of the other
/// sides around the marker that covers none, and keeps a side while it stays clear. A side on the screen and clear of
/// the HUD's controls and texts is taken before one that is not. Where no side is clear the caption fades out, and
/// comes back as soon as one is. Pins earlier in the list choose first.
class MapLabels {
public:
    /// Once a frame, after the view and the pins' scale have been set.
    void LayOut(const List<Handle<MapItem>>& pins);

private:
    struct Placed {
        Handle<MapItem> Pin;
        int Side = 0;
    };

    Placed& PlacedFor(const Handle<MapItem>& pin);

    List<Placed> _placed;
};

}  // namespace Velmora
