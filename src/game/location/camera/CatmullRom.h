#pragma once

#include "game/location/camera/CameraSpline.h"

namespace Velmora::Navigation {

/// Samples a uniform Catmull-Rom curve through the points, at most `subdivSize` apart. Each point is among the samples
/// once, with its name. Unless they follow the curve too, rotations are blended from point to point.
List<ControlPoint> CreateCatmullRomSpline(bool curvedSplineRotationEnabled, float subdivSize,
                                          const List<ControlPoint>& controlPoints);

}  // namespace Velmora::Navigation
