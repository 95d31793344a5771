/*
 * Turns an id and a web address into a sprite, answering from memory when it can and otherwise
 * asking the device's content service for the file. A request hands back the placeholder until the
 * file arrives, and the decoded or error sprite follows through the callback. Only decoded
 * pictures enter the cache, so an id that failed is requested again next time.
 */
#include "game/collection/shop/SpriteProvider.h"

#include "engine/render/Picture.h"
#include "engine/render/Sprite.h"
#include "pipeline/device/services/DeviceContentService.h"

namespace Velmora {

using namespace Engine;

SpriteProvider::SpriteProvider(std::string cacheType, Shared<Sprite> errorSprite, Shared<Sprite> loadingSprite)
    : _cacheType(std::move(cacheType)),
      _loadingPlaceholderSprite(std::move(loadingSprite)),
      _errorSprite(std::move(errorSprite)) {}

Shared<Sprite> SpriteProvider::LoadSprite(const std::string& id, const std::string& url, float pixelsPerUnit,
                                          Callback onLoaded) {
    if (url.empty()) return _errorSprite;
    // The id alone is the key: a hit ignores a new address or pixelsPerUnit.
    if (const Shared<Sprite> cached = GetCachedSprite(id)) {
        onLoaded(cached);
        return cached;
    }

    _log.Debug("Loading image {0} from {1}", id, url);
    const auto latest = New<Shared<Sprite>>(_loadingPlaceholderSprite);
    const auto onFile = [=, this](const Optional<Bytes>& file) {
        onLoaded(*latest = Decode(id, url, pixelsPerUnit, file));
    };
    Lumo::Sdk::DeviceContentService::LoadCdnContent(url, id, _cacheType, Bind(this, onFile));
    // If the service calls back before it returns, latest already holds the result and the
    // placeholder is skipped.
    return *latest;
}

Shared<Sprite> SpriteProvider::Decode(const std::string& id, const std::string& url, float pixelsPerUnit,
                                      const Optional<Bytes>& file) {
    try {
        _log.Debug("Loaded image {0} ({1}kB)", id, file->size() / 1024);
        const auto sprite = New<Sprite>(New<Texture>(Picture::Decode(*file)));
        sprite->Pivot = {0, 0};
        sprite->PixelsPerUnit = pixelsPerUnit;
        return _cache.Set(id, sprite);
    } catch (const Exception&) {
        _log.Error("Failed to load image: {0} from {1}", id, url);
        return _errorSprite;
    }
}

}  // namespace Velmora
