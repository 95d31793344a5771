/*
 * Loads character templates from asset bundles in routines and keeps them in a cache keyed by
 * asset name. A single request goes through AssetLoad and CoCache, a batch through CoPreload. Both
 * share the cache and the list of loads under way: a name goes on that list before the first wait
 * for its load and comes off when the load ends, so that a second request waits instead of loading
 * again. A path that adds a name must also remove it, or those who wait for it never go on.
 */
#include "game/assets/CharacterLoader.h"

#include "client/media/bundles/AssetBundleManager.h"
#include "client/media/bundles/TakeAsset.h"
#include "core/logging/Console.h"
#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/assets/Resources.h"

namespace Velmora {
namespace {

using namespace Engine;
using Kestrix::Sdk::AssetBundleManager::AssetBundleManager;
using Kestrix::Sdk::AssetBundleManager::AssetRequest;
using Kestrix::Sdk::AssetBundleManager::TakeAsset;

constexpr int c_templateIdLength = 4;
const std::string c_fallbackId = "0000";

// Ids that share their first four characters share a template: "0012_b" gives
// "Character_0012_Prefab".
std::string AssetNameOf(const std::string& characterId) {
    return Format("Character_{0}_Prefab", Strings::Left(characterId, c_templateIdLength));
}

bool IsInManifest(const std::string& assetName) {
    return AssetBundleManager::Instance()->HasAsset(assetName);
}

}  // namespace

DESCRIBE(CharacterLoader) {
    type.Base<SingletonBehaviour>().FIELDS(_characterNotFoundTemplate);
}

void CharacterLoader::OnCreate() {
    // The cache lives in this component, so its object has to outlast a scene change.
    Owner().KeepAcrossScenes();
}

void CharacterLoader::LoadCharacter(const std::string& characterId, TemplateCallback callback) {
    const std::string own = AssetNameOf(characterId);
    // The manifest alone decides on the fallback, before any loading. A template that is listed
    // but fails to load does not lead to "0000"; AssetLoad then hands out the not-found template.
    StartRoutine(AssetLoad(IsInManifest(own) ? own : AssetNameOf(c_fallbackId), std::move(callback)));
}

Routine CharacterLoader::AssetLoad(std::string assetName, TemplateCallback callback) {
    co_await CoCache(assetName);
    // CoCache reports no result, so the cache is asked afterwards: a miss here means that the load
    // failed.
    if (const Shared<Template> cached = _characterCache.ValueOr(assetName)) co_return callback(&cached->Root());
    callback(_characterNotFoundTemplate ? _characterNotFoundTemplate : Resources::LoadTemplate("CharacterNotFound"));
}

void CharacterLoader::CacheCharacters(const List<std::string>& characters, Action<bool> done) {
    StartRoutine(CoPreload(characters.Select(AssetNameOf), std::move(done)));
}

Routine CharacterLoader::CoPreload(List<std::string> assetNames, Action<bool> done) {
    const auto answer = [done](bool cached) {
        if (done) done(cached);
    };
    const auto isLoading = [this](const std::string& name) { return _characterLoadsOngoing.Contains(name); };
    // Names that another routine is loading are only waited for, at the end; the rest are loaded
    // here, without duplicates. For A, B, B with A under way, A is waited for and B is loaded
    // once.
    const List<std::string> toWaitFor = assetNames.Where(isLoading);
    List<std::string> toLoad;
    for (const std::string& name : assetNames) {
        if (!isLoading(name) && !toLoad.Contains(name)) toLoad.Add(name);
    }
    // The download of them all would throw for a name that the manifest lacks.
    if (const auto missing = toLoad.Find(std::not_fn(IsInManifest)); !missing.empty()) {
        Console::LogError(Format("Could not find character '{0}' from AssetBundle collection", missing));
        // Nothing of this batch is on the ongoing list yet, so this way out has nothing to take
        // off.
        co_return answer(false);
    }

    _characterLoadsOngoing.AddRange(toLoad);
    // For the failures: takes the whole batch off the list, including names whose turn has not
    // come, so that routines waiting for them go on.
    const auto forget = [this, toLoad] {
        for (const std::string& name : toLoad) _characterLoadsOngoing.Remove(name);
    };
    AssetBundleManager& bundles = *AssetBundleManager::Instance();
    // The routine may be ended before the download, which then calls into nothing of it.
    const auto downloaded = New<bool>(false);
    co_await bundles.DownloadAssetBundlesForAssets(toLoad, [downloaded] { *downloaded = true; }, Console::LogError);
    if (!*downloaded) {
        forget();
        co_return answer(false);
    }

    for (const std::string& name : toLoad) {
        Shared<AssetRequest> request;
        try {
            request = bundles.LoadAssetAsync(name, typeid(Template));
        } catch (const NullReferenceException& error) {  // its bundle has been unloaded since
            Console::LogException(error);
        }
        if (request) co_await request;
        // No wait lies between this and the TryAdd below, so a waiting routine cannot find the
        // name gone from the list while its template is still on the way to the cache.
        _characterLoadsOngoing.Remove(name);
        const Shared<Template> loaded = request ? request->FirstAsset().As<Template>() : nullptr;
        if (!loaded) {
            forget();
            answer(false);
            co_return Console::LogError(Format("Received invalid asset for '{0}'", name));
        }
        _characterCache.TryAdd(name, loaded);
        bundles.UnloadAssetBundle(bundles.GetBundleName(name), false);
    }

    for (const std::string& name : toWaitFor) {
        co_await While([this, name] { return _characterLoadsOngoing.Contains(name); });
        // Leaving the list says only that the other load has ended; whether it succeeded shows in
        // the cache.
        if (!_characterCache.Contains(name)) co_return answer(false);
    }
    answer(true);
}

/// Ends when the template is cached, or when the one load of it has failed.
Routine CharacterLoader::CoCache(std::string assetName) {
    if (_characterCache.Contains(assetName)) co_return;
    if (_characterLoadsOngoing.Contains(assetName)) {
        co_await While([this, assetName] { return _characterLoadsOngoing.Contains(assetName); });
        co_return;
    }
    if (!IsInManifest(assetName)) {
        co_return Console::LogError(Format("Could not find character '{0}' from AssetBundle collection", assetName));
    }

    _characterLoadsOngoing.Add(assetName);
    Shared<Asset> asset;
    co_await TakeAsset(assetName, typeid(Template), asset);
    // Cached before the name leaves the list, because those who wait look in the cache as soon as
    // it has left.
    if (asset) _characterCache.Add(assetName, asset.Cast<Template>());
    _characterLoadsOngoing.Remove(assetName);
}

void CharacterLoader::ClearCache() {
    // A stopped routine no longer reaches the line that takes its name off the list. The list is
    // therefore emptied here, or later requests for those names would wait forever.
    StopAllRoutines();
    _characterLoadsOngoing.clear();
    _characterCache.Clear();
}

}  // namespace Velmora
