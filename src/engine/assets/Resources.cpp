/*
 * Finds, loads, caches and releases assets by name. A request picks the loaders that suit the
 * wanted type, searches the mounted sources for a file that one of them reads, and takes the asset
 * from the cache or loads it; when no file fits, the type's provider is asked. Loaders and
 * providers are shared by the whole process and registered by static objects, while sources, cache
 * and pending releases belong to a Library for each host. Releasing is only requested at first and
 * done later by a frame hook.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <map>
#include <typeindex>

#include "core/ScopeExit.h"
#include "core/types/TypeInfo.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/Template.h"
#include "engine/routines/AsyncOperation.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Host.h"

namespace Engine {
namespace {

struct Loader {
    const std::type_info* Type;
    std::string Extension;
    std::function<Shared<Asset>(const AssetFile&)> Load;
};

std::vector<Loader>& Loaders() {
    // Made on the first call, because loaders register from static objects in other files, whose
    // order of construction is not fixed. Cache keys hold the addresses of entries, and growing
    // the vector can move them, so registration has to be over before the first load.
    static std::vector<Loader> s_loaders;
    return s_loaders;
}

auto& Providers() {
    static std::map<std::type_index, std::function<Shared<Asset>(std::string_view)>> s_providers;
    return s_providers;
}

/// Those of the type itself; else those of a base or subclass, as the one loader of all data assets.
std::vector<const Loader*> LoadersOf(const std::type_info& type) {
    const auto derives = [](const std::type_info& derived, const std::type_info& base) {
        const TypeInfo* description = Types::Find(derived);
        return description && description->Is(base);
    };
    std::vector<const Loader*> exact, related;
    for (const Loader& loader : Loaders()) {
        if (*loader.Type == type) exact.push_back(&loader);
        // Related goes both ways: a loader of a base may turn out the wanted subclass, and
        // whatever a loader of a subclass makes will do. The first is not certain, so callers
        // check the result with IsA.
        if (type == typeid(Asset) || derives(type, *loader.Type) || derives(*loader.Type, type))
            related.push_back(&loader);
    }
    return exact.empty() ? related : exact;
}

// When several loaders share an extension, the one registered first is taken.
const Loader* LoaderFor(const AssetFile& file, const std::vector<const Loader*>& loaders) {
    const auto found = std::ranges::find(loaders, file.Extension(), &Loader::Extension);
    return found == loaders.end() ? nullptr : *found;
}

bool IsA(const Shared<Asset>& asset, const std::type_info& type) {
    if (!asset) return false;
    // Through the reference, typeid gives the asset's actual class rather than Asset.
    const Asset& object = *asset;
    const TypeInfo* description = Types::Find(typeid(object));
    return type == typeid(Asset) || typeid(object) == type || (description && description->Is(type));
}

struct MountedSource {
    Shared<AssetSource> Source;
    std::vector<AssetFile> Files;
    // Holds positions in Files, not pointers, which would dangle as Files grows.
    std::multimap<std::string, std::size_t, std::less<>> ByStem;

    explicit MountedSource(Shared<AssetSource> source) : Source(std::move(source)) {
        std::vector<std::string> paths = Source->List();
        // Makes lookups independent of the order in which the source lists its files. Entries with
        // equal stems keep this order, so if both fit, "Hero.jpg" is found before "Hero.png".
        std::ranges::sort(paths);
        for (std::string& path : paths) {
            Files.push_back({Source.Get(), std::move(path)});
            ByStem.emplace(Files.back().Stem(), Files.size() - 1);
        }
    }

    /// The file whose whole name it is, else the one whose name ends that way.
    template <class Filter>
    const AssetFile* Find(std::string_view name, Filter fits) const {
        const bool whole = name.starts_with('/');
        if (whole) name.remove_prefix(1);
        std::vector<const AssetFile*> tails;
        // Both ways of matching need the last part of the name to equal the file's stem, so only
        // those entries are looked at: for "ui/Button", the ones under "Button".
        for (auto [entry, end] = ByStem.equal_range(name.substr(name.rfind('/') + 1)); entry != end; ++entry) {
            const AssetFile& file = Files[entry->second];
            if (!fits(file)) continue;
            if (file.Name() == name) return &file;
            // The added slash keeps the match to whole folder names: "ui/Button" finds
            // "art/ui/Button.png" but not "art/gui/Button.png".
            if (!whole && file.Name().ends_with("/" + std::string(name))) tails.push_back(&file);
        }
        // Judged only after the loop, since a whole match may still follow and settles the matter.
        // Two partial ones are an error rather than a silent choice.
        if (tails.size() > 1) {
            throw ArgumentException(Format("'{0}' may be {1} or {2}", name, tails[0]->Path, tails[1]->Path));
        }
        return tails.empty() ? nullptr : tails.front();
    }
};

class Library {
public:
    std::vector<MountedSource> Sources;
    const AssetSource* BuiltIn = nullptr;
    List<Shared<AsyncOperation>> Releases;

    template <class Filter>
    std::optional<AssetFile> Find(std::string_view name, const AssetSource* only, Filter fits) const {
        // Sources are tried in the order of mounting, and the first match wins, even a partial one
        // over a whole one in a later source.
        for (const MountedSource& mounted : Sources) {
            if (only && mounted.Source != only) continue;
            if (const AssetFile* file = mounted.Find(name, fits)) return *file;
        }
        return std::nullopt;
    }

    Shared<Asset> Load(const AssetFile& file, const Loader& loader) {
        // The loader is part of the key, so one file read by two loaders gives two assets.
        const Key key{file.Source, file.Path, &loader};
        if (const auto cached = _cache.find(key); cached != _cache.end()) return cached->second;
        // Loaders may load further assets through here. A key that is still on the stack means
        // that the chain has come back to its start.
        if (_loading.Contains(key)) throw InvalidOperationException(file.Origin() + " needs itself in order to load");

        _loading.Add(key);
        // Runs when the loader throws too; otherwise the next attempt would be taken for a file
        // that needs itself. Nested loads have removed their own keys by then, so the last one is
        // this one.
        const ScopeExit done([this] { _loading.pop_back(); });
        const Shared<Asset> asset = loader.Load(file);
        // A name set by the loader stands; the file's stem only fills a gap. A loader has to
        // return an asset or throw, as the result is used unchecked.
        if (asset->Name().empty()) asset->SetName(file.Stem());
        _cache.emplace(key, asset);
        _loaded.Add(asset);
        return asset;
    }

    std::vector<Shared<Asset>> Loaded() const {
        std::vector<Shared<Asset>> assets;
        // A handle turns empty once its asset is gone, so only living assets are given. That
        // includes assets whose source is unmounted but which someone still holds.
        for (const Handle<Asset>& asset : _loaded) {
            if (asset) assets.push_back(Share(asset.Get()));
        }
        return assets;
    }

    void Forget(const AssetSource& source, bool destroyTemplates) {
        std::erase_if(_cache, [&](const auto& entry) {
            const auto& [key, asset] = entry;
            if (key.Source != &source) return false;
            // Keeps the template alive after its cache entry goes, for those who only have a
            // handle to its root.
            if (!destroyTemplates && asset.template Is<Template>()) _unmountedTemplates.Add(asset);
            return true;
        });
    }

    void ReleaseUnused() {
        const auto isUnused = [](const auto& entry) {
            // A count of 1 means that the cache is the only owner. Templates are spared because
            // LoadTemplate hands out a plain handle, which does not show in the count.
            return entry.second.Pointer().use_count() == 1 && !entry.second.template Is<Template>();
        };
        // Freeing one asset can leave those that it used unused.
        while (std::erase_if(_cache, isUnused) > 0) {
        }
        std::erase_if(_loaded, [](const Handle<Asset>& asset) { return !asset; });
    }

private:
    struct Key {
        const AssetSource* Source;
        std::string Path;
        const Loader* LoadedBy;

        auto operator<=>(const Key&) const = default;
    };

    std::map<Key, Shared<Asset>> _cache;
    List<Key> _loading;
    List<Handle<Asset>> _loaded;
    List<Shared<Asset>> _unmountedTemplates;
};

Library& TheLibrary() {
    return PerHost<Library>();
}

const FrameHook s_release{Phase::Loading, [] {
                              // The requests are taken out first, so one made while another
                              // completes waits for the next run and does not disturb the loop. A
                              // single sweep serves them all.
                              const auto requests = std::exchange(TheLibrary().Releases, {});
                              if (!requests.empty()) TheLibrary().ReleaseUnused();
                              for (const Shared<AsyncOperation>& request : requests)
                                  Guarded([&] { request->Complete(); });
                          }};

Shared<Asset> LoadSubAsset(const std::type_info& type, std::string_view file, std::string_view name,
                           const AssetSource* source) {
    // The file is looked up as a plain Asset because its own type may differ from the part's, as
    // with a clip inside a model.
    const Shared<Asset> whole = Resources::Load(typeid(Asset), file, source);
    if (!whole) return {};
    for (const Shared<Asset>& part : whole->SubAssets()) {
        // Parts of different types may share a name, so both have to match.
        if (IsA(part, type) && part->Name() == name) return part;
    }
    return {};
}

}  // namespace

void Detail::AddAssetLoader(const std::type_info& type, std::initializer_list<std::string_view> extensions,
                            std::function<Shared<Asset>(const AssetFile&)> load) {
    for (const std::string_view extension : extensions) Loaders().push_back({&type, std::string(extension), load});
}

void Detail::AddAssetProvider(const std::type_info& type, std::function<Shared<Asset>(std::string_view name)> provide) {
    // A type has one provider; a later registration replaces the earlier one.
    Providers()[type] = std::move(provide);
}

Shared<Asset> Resources::Load(const std::type_info& type, std::string_view name, const AssetSource* source) {
    // Splits at the first mark: "Hero#Run" asks for the part "Run" of the file "Hero".
    if (const std::size_t mark = name.find('#'); mark != name.npos) {
        return LoadSubAsset(type, name.substr(0, mark), name.substr(mark + 1), source);
    }
    const std::vector<const Loader*> loaders = LoadersOf(type);
    // Files that no suitable loader reads are skipped during the search, so a "Hero.txt" does not
    // stand in the way of the clip "Hero".
    const auto file = TheLibrary().Find(name, source, [&](const AssetFile& each) { return LoaderFor(each, loaders); });
    if (!file) return Providers().contains(type) ? Providers()[type](name) : nullptr;
    const Shared<Asset> asset = TheLibrary().Load(*file, *LoaderFor(*file, loaders));
    // A related loader may have made an asset of another type. It stays in the cache, but this
    // request gets null.
    return IsA(asset, type) ? asset : nullptr;
}

Shared<Asset> Resources::Require(const std::type_info& type, std::string_view name, const AssetSource* source) {
    if (Shared<Asset> asset = Load(type, name, source)) return asset;
    const std::string kind = Types::DottedName(type);
    // Only what follows the last dot of the type's name goes into the message, "Timeline" for
    // "Engine.Timeline".
    throw KeyNotFoundException(Format("There is no {0} '{1}'", kind.substr(kind.rfind('.') + 1), name));
}

Handle<SceneObject> Resources::LoadTemplate(std::string_view name, const AssetSource* source) {
    const Shared<Template> loaded = Load<Template>(name, source);
    return loaded ? &loaded->Root() : nullptr;
}

Shared<Asset> Resources::Load(const AssetFile& file) {
    const Loader* loader = LoaderFor(file, LoadersOf(typeid(Asset)));
    return loader ? TheLibrary().Load(file, *loader) : nullptr;
}

std::vector<Shared<Asset>> Resources::LoadAll(const std::type_info& type, const AssetSource& source) {
    const std::vector<const Loader*> loaders = LoadersOf(type);
    std::vector<Shared<Asset>> assets;
    for (const AssetFile& file : Files("", &source)) {
        const Loader* loader = LoaderFor(file, loaders);
        const Shared<Asset> asset = loader ? TheLibrary().Load(file, *loader) : nullptr;
        // IsA is false for null, so files without a loader drop out here too.
        if (IsA(asset, type)) assets.push_back(asset);
    }
    return assets;
}

std::vector<Shared<Asset>> Resources::Loaded() {
    return TheLibrary().Loaded();
}

std::optional<AssetFile> Resources::FindFile(std::string_view name, std::string_view extension,
                                             const AssetSource* source) {
    return TheLibrary().Find(name, source, [&](const AssetFile& file) { return file.Extension() == extension; });
}

std::vector<AssetFile> Resources::Files(std::string_view extension, const AssetSource* source) {
    std::vector<AssetFile> files;
    for (const MountedSource& mounted : TheLibrary().Sources) {
        if (source && mounted.Source != source) continue;
        std::ranges::copy_if(mounted.Files, std::back_inserter(files),
                             [&](const AssetFile& file) { return file.Path.ends_with(extension); });
    }
    return files;
}

void Resources::Mount(Shared<AssetSource> source) {
    // The files are listed at this moment, so those added to the source later are not found. The
    // new source comes last in the search.
    TheLibrary().Sources.emplace_back(std::move(source));
}

void Resources::Unmount(const AssetSource& source, bool destroyTemplates) {
    Library& library = TheLibrary();
    // Cache entries are keyed by the source's address, so they must go with it, or a later source
    // at the same address could be given them.
    library.Forget(source, destroyTemplates);
    std::erase_if(library.Sources, [&](const MountedSource& mounted) { return mounted.Source == &source; });
}

const AssetSource* Resources::BuiltIn() {
    return TheLibrary().BuiltIn;
}

void Resources::MountBuiltIn(Shared<AssetSource> source) {
    Mount(source);
    // This pointer does not own the source; the mount does, so it is good only while the source
    // stays mounted.
    TheLibrary().BuiltIn = source.Get();
}

Shared<AsyncOperation> Resources::ReleaseUnused() {
    // Nothing is freed yet: the hook in the loading phase does the work and then completes the
    // returned operation.
    return TheLibrary().Releases.emplace_back(New<AsyncOperation>());
}

}  // namespace Engine
