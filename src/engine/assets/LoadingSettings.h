#pragma once

#include "engine/scene/PerHost.h"

namespace Engine {

enum class LoadingPriority { Low, BelowNormal, Normal, High };

/// How much of a frame background loading may take. Screens lower and restore these around their heavy loads; the
/// engine loads each asset in one step, so it only keeps them.
struct LoadingSettings {
    static LoadingSettings& Current() { return PerHost<LoadingSettings>(); }

    LoadingPriority Priority = LoadingPriority::Normal;
    int UploadBufferMegabytes = 4;
    int UploadTimeSliceMilliseconds = 2;
};

}  // namespace Engine
