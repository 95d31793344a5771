// How files and names become the renderer's assets.

#include <pugixml.hpp>

#include "core/logging/Console.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/markup/Vocabulary.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/model/Model.h"

namespace Engine {
namespace {

// The optional "<name>.sprite" beside a picture.
pugi::xml_document SettingsOf(const AssetFile& picture) {
    // Stays empty when there is no such file. Attributes looked up in an empty document are null
    // and read as the defaults that the callers pass.
    pugi::xml_document settings;
    const std::optional<AssetFile> file = picture.Beside(".sprite");
    if (!file) return settings;
    if (const pugi::xml_parse_result result = settings.load_string(file->Read().c_str()); !result) {
        throw FormatException(file->Path + ": " + result.description());
    }
    return settings;
}

Shared<Texture> LoadTexture(const AssetFile& file) {
    // Stands outside the `try`: malformed settings throw to the caller, while a picture that fails
    // to load is logged and replaced.
    const pugi::xml_document settings = SettingsOf(file);
    try {
        const std::filesystem::path onDisk = file.Source->OnDisk(file.Path);
        // An empty path means that the source has no file on disk for this asset, so the picture
        // is made from its bytes instead.
        const Shared<Texture> texture =
            onDisk.empty() ? Texture::FromFile(AsBytes(file.Read())) : Texture::OnDisk(onDisk);
        // Without settings a texture does not repeat and has mipmaps.
        texture->Repeats = settings.document_element().attribute("Repeats").as_bool();
        texture->Mipmaps = settings.document_element().attribute("Mipmaps").as_bool(true);
        return texture;
    } catch (const std::exception& error) {
        Console::LogError(file.Path + ": " + error.what());
        return Texture::Placeholder();
    }
}

Shared<Sprite> LoadSprite(const AssetFile& file) {
    // The sprite wraps the texture of the same name from the same source, so one picture file
    // serves both types.
    const auto sprite = New<Sprite>(Resources::Require<Texture>(file.Name(), file.Source));
    const pugi::xml_document document = SettingsOf(file);
    const pugi::xml_node settings = document.document_element();
    sprite->PixelsPerUnit = settings.attribute("PixelsPerUnit").as_float(100);
    if (const pugi::xml_attribute border = settings.attribute("Border")) {
        // Borders are written for 100 pixels per unit and scale with the real number: at 200, a
        // border of 10 becomes 20.
        sprite->Border = TextForm<Vec4>::Parse(border.value()) * (sprite->PixelsPerUnit / 100);
    }
    return sprite;
}

// Carries the name of the model it replaces and has a mesh and a material, so whoever asked for
// the model still gets something visible.
Shared<Template> PlaceholderModel(std::string name) {
    const auto model = New<Template>(std::move(name));
    const Shared<Material> material = Material::WithShader("Unlit/Opaque");
    material->SetTexture("_MainTex", Texture::Placeholder());
    const Handle<MeshRenderer> renderer = model->Root().AddComponent<MeshRenderer>();
    renderer->Mesh = Mesh::Cube();
    renderer->SetSharedMaterials({material});
    return model;
}

Shared<Template> LoadModel(const AssetFile& file) {
    try {
        return ReadModel(AsBytes(file.Read()), file.Stem());
    } catch (const std::exception& error) {
        // A broken model costs an error in the log and shows as the cube; the exception goes no
        // further.
        Console::LogError(file.Path + ": " + error.what());
        return PlaceholderModel(file.Stem());
    }
}

Shared<Material> PlainMaterial(std::string_view shaderName) {
    // `WithShader` throws for an unknown name. Asking first turns that into null, the same answer
    // that `BuiltInMesh` gives.
    return Shader::Find(shaderName) ? Material::WithShader(shaderName) : nullptr;
}

Shared<Mesh> BuiltInMesh(std::string_view name) {
    return name == "Cube" ? Mesh::Cube() : name == "Quad" ? Mesh::Quad() : nullptr;
}

const AssetLoader<Texture> c_textures{{".png", ".jpg"}, LoadTexture};
const AssetLoader<Sprite> c_sprites{{".png", ".jpg"}, LoadSprite};
const AssetLoader<Template> c_models{{".glb"}, LoadModel};
// Providers are given a bare name, where the loaders above are given a file with one of their
// extensions.
const AssetProvider<Shader> c_shaders{Shader::Find};
const AssetProvider<Material> c_materials{PlainMaterial};
const AssetProvider<Mesh> c_meshes{BuiltInMesh};

}  // namespace
}  // namespace Engine
