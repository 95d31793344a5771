#pragma once

#include "engine/assets/Template.h"
#include "runtime/SingletonBehaviour.h"

namespace Velmora {

/// Turns a character id into its template, "Character_NNNN_Prefab" for the id's first four characters. Each is taken
/// from its bundle once.
class CharacterLoader final : public Kestrix::Sdk::Core::SingletonBehaviour<CharacterLoader> {
public:
    using TemplateCallback = Action<Handle<Engine::SceneObject>>;

    static void Describe(TypeBuilder<CharacterLoader>& type);

    /// Calls back once, and at once for a template that is cached. A character without a template of its own gets that
    /// of "0000"; when loading fails it gets the not-found template.
    void LoadCharacter(const std::string& characterId, TemplateCallback callback);
    /// `done` hears whether all of them are now cached.
    void CacheCharacters(const List<std::string>& characters, Action<bool> done);
    /// Also ends the loads under way, without their callbacks.
    void ClearCache();

private:
    void OnCreate() override;

    Engine::Routine AssetLoad(std::string assetName, TemplateCallback callback);
    Engine::Routine CoPreload(List<std::string> assetNames, Action<bool> done);
    Engine::Routine CoCache(std::string assetName);

    /// By default the template "CharacterNotFound".
    Handle<Engine::SceneObject> _characterNotFoundTemplate;
    OrderedMap<std::string, Shared<Engine::Template>> _characterCache;
    List<std::string> _characterLoadsOngoing;
};

}  // namespace Velmora
