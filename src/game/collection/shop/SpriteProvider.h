#pragma once

#include "core/Core.h"
#include "core/logging/Log.h"

namespace Engine {
class Sprite;
}

namespace Velmora {

/// Downloads pictures through the content cache, and keeps every one that it has decoded.
class SpriteProvider final : public Object {
public:
    using Callback = Action<Shared<Engine::Sprite>>;

    SpriteProvider(std::string cacheType, Shared<Engine::Sprite> errorSprite, Shared<Engine::Sprite> loadingSprite);

    Shared<Engine::Sprite> GetCachedSprite(const std::string& id) const { return _cache.ValueOr(id); }

    /// Returns what to show now. `onLoaded` gets the final picture, perhaps before that, unless the address is empty.
    Shared<Engine::Sprite> LoadSprite(const std::string& id, const std::string& url, float pixelsPerUnit,
                                      Callback onLoaded);

private:
    Shared<Engine::Sprite> Decode(const std::string& id, const std::string& url, float pixelsPerUnit,
                                  const Optional<Bytes>& file);

    ILog& _log = LogManager::GetLogger<SpriteProvider>();
    std::string _cacheType;
    OrderedMap<std::string, Shared<Engine::Sprite>> _cache;
    Shared<Engine::Sprite> _loadingPlaceholderSprite;
    Shared<Engine::Sprite> _errorSprite;
};

}  // namespace Velmora
