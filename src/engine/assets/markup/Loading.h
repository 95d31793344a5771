#pragma once

#include <string>
#include <vector>

namespace Engine {
struct AssetFile;
class AssetSource;
class Scene;
}  // namespace Engine

/// Reads the scene format (docs/scenes.md). Templates and data assets are loaded through `Resources`.
namespace Engine::Markup {

/// Fills a scene that is not live yet. Throws an `Error` that lists every problem.
void BuildScene(const AssetFile& file, Scene& scene);

/// Loads every file of the mounted sources, or of one, with the value checks switched on, activating nothing. Returns
/// the problems, each as "file:line: what".
std::vector<std::string> CheckAll(const AssetSource* only = nullptr);

}  // namespace Engine::Markup
