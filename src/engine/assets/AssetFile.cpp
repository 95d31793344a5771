/*
 * Takes the path of an asset file apart and leaves the reading to the source that holds it.
 */
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/Resources.h"

namespace Engine {

std::string AssetFile::Name() const {
    return Path.substr(0, Path.size() - Extension().size());
}

std::string AssetFile::Stem() const {
    return Name().substr(Path.rfind('/') + 1);
}

std::string AssetFile::Extension() const {
    // The search stops at the last slash, so a dot in a folder's name does not count:
    // "v1.2/readme" has no extension.
    const std::size_t dot = Path.find_last_of("./");
    return dot != Path.npos && Path[dot] == '.' ? Path.substr(dot) : "";
}

std::string AssetFile::Origin() const {
    return Source->Origin(Path);
}

std::string AssetFile::Read() const {
    return Source->Read(Path);
}

std::optional<AssetFile> AssetFile::Beside(std::string_view extension) const {
    // The leading slash asks for the whole name, so "ui/Hero" does not find "old/ui/Hero".
    return Resources::FindFile("/" + Name(), extension, Source);
}

}  // namespace Engine
