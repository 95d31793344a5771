#pragma once

#include "runtime/AssetHolder.h"

namespace Kestrix::Sdk::Audio {

/// Base of the sound layer's authored data. Sound never fails for want of data: without the file, the defaults hold.
template <class T>
class AudioAssetHolder : public Core::AssetHolder<T> {
public:
    static void Describe(TypeBuilder<AudioAssetHolder>& type) { type.template Base<Core::AssetHolder<T>>(); }

    /// Never empty.
    static Shared<T> Instance() {
        if (!Core::AssetHolder<T>::Instance()) New<T>()->OnLoaded();
        return Core::AssetHolder<T>::Instance();
    }
};

}  // namespace Kestrix::Sdk::Audio
