#pragma once

#include "client/media/audio/AudioConfigurationData.h"

namespace Kestrix::Sdk::Audio {

/// Audio sources that are made once, each on a child of one object, and lent out.
class AudioSourcePool final {
public:
    using Source = Handle<Engine::AudioSource>;

    AudioSourcePool(Handle<Engine::SceneObject> parent, Handle<Engine::Component> listener,
                    PoolOverloadMode overloadMode = PoolOverloadMode::Steal);

    Shared<Engine::AudioMixerGroup> MixerGroup;
    /// Raised for a source that has been taken from its borrower, who must not touch it again.
    Event<Source> Stolen;

    void CreateSources(int count, Shared<Engine::AudioMixerGroup> mixerGroup);
    void DestroySources();

    /// Empty only when the pool can neither make nor steal one.
    Source GetSource();
    /// Does not stop it. With `dynamicUnload`, frees its clip's samples unless another source plays them.
    void ReleaseSource(const Source& source, bool dynamicUnload);

    static void PlaySource(Engine::AudioSource& source, float delay);
    static void PlaySource(Engine::AudioSource& source, const Engine::SceneObject& target, float delay);
    static void PlaySourceScheduled(Engine::AudioSource& source, double time);

private:
    void MakeRoom();

    PoolOverloadMode _overloadMode;
    Handle<Engine::SceneObject> _parent;
    Handle<Engine::Component> _listener;
    List<Source> _freeSources;
    List<Source> _usedSources;
};

}  // namespace Kestrix::Sdk::Audio
