/*
 * Reads the list of shaders from XML once, and puts together their source text on request. Both
 * the list and the sources come from the files that Gl::ShaderFiles gives, looked up by path.
 * Lookups by name go through All, so the first one triggers the reading, and errors in the list
 * surface there.
 */
#include "engine/render/Shader.h"

#include <pugixml.hpp>

#include <algorithm>

#include "core/types/Describe.h"
#include "engine/render/gl/ShaderFiles.h"

namespace Engine {
namespace {

std::string_view FileText(std::string_view path) {
    const auto files = Gl::ShaderFiles();
    const auto found = std::ranges::find(files, path, &Gl::ShaderFile::Path);
    if (found == files.end()) throw FormatException("No shader file " + std::string(path));
    return found->Text;
}

std::string WithIncludes(std::string_view path) {
    constexpr std::string_view Directive = "#include \"";
    std::string text(FileText(path));
    // Each search starts again from the top of the changed text. The pasted text has had its own
    // includes replaced by the recursion, and a file named twice is pasted twice.
    for (std::size_t start; (start = text.find(Directive)) != std::string::npos;) {
        const std::size_t name = start + Directive.size(), end = text.find('"', name);
        // Replaces the directive through its closing quote: for #include "a.glsl" the name starts
        // 10 characters in and 17 are replaced. The line break after it stays.
        text.replace(start, end + 1 - start, WithIncludes(text.substr(name, end - name)));
    }
    return text;
}

Shared<Shader> ReadShader(pugi::xml_node entry) {
    auto shader = New<Shader>();
    shader->SetName(entry.attribute("name").value());
    shader->SourceFile = entry.attribute("source").value();
    shader->Defines = entry.attribute("defines").value();
    shader->Blends = entry.attribute("blend").as_bool();
    shader->CullsBackFaces = entry.attribute("cull").as_bool(true);
    shader->Still = entry.attribute("still").as_bool();
    // Blends must be read before this, since it picks the default queue: 3000 for a blending
    // shader, 2000 otherwise.
    shader->Queue = entry.attribute("queue").as_int(shader->Blends ? RenderQueues::Transparent : RenderQueues::Opaque);
    // The parent comes first, so that an entry's own value replaces the default that the whole
    // list shares. With _Glow="1" on the parent and _Glow="2" on the entry, the shader gets 2.
    for (const pugi::xml_node node : {entry.parent(), entry}) {
        for (const pugi::xml_attribute property : node.attributes()) {
            if (property.name()[0] == '_') shader->Defaults.SetFromText(property.name(), property.value());
        }
    }
    return shader;
}

std::vector<Shared<Shader>> ReadList() {
    const std::string_view text = FileText("Shaders.list");
    pugi::xml_document list;
    if (const pugi::xml_parse_result result = list.load_buffer(text.data(), text.size()); !result) {
        throw FormatException(std::string("Shaders.list: ") + result.description());
    }
    std::vector<Shared<Shader>> shaders;
    for (const pugi::xml_node entry : list.document_element().children()) shaders.push_back(ReadShader(entry));
    return shaders;
}

}  // namespace

DESCRIBE(Shader) {
    type.Base<Asset>();
}

Shared<Shader> Shader::Find(std::string_view name) {
    // With two shaders of the same name, the earlier in the list is found.
    const auto found =
        std::ranges::find_if(All(), [&](const Shared<Shader>& shader) { return shader->Name() == name; });
    return found == All().end() ? Shared<Shader>() : *found;
}

Shared<Shader> Shader::Get(std::string_view name) {
    Shared<Shader> shader = Find(name);
    if (!shader) throw FormatException("No shader is named \"" + std::string(name) + "\"");
    return shader;
}

const std::vector<Shared<Shader>>& Shader::All() {
    // Read on the first call and kept. If the reading throws, nothing is kept and the next call
    // tries again.
    static const std::vector<Shared<Shader>> shaders = ReadList();
    return shaders;
}

std::string Shader::Source() const {
    return WithIncludes(SourceFile);
}

}  // namespace Engine
