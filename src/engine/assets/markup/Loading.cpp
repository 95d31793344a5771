/*
 * Connects the markup format to the asset system. Scenes and templates are built by a tree
 * builder, while a data asset is expanded and then read straight into a new instance of the class
 * that its root names. The check sends each file down the path that fits its extension and
 * collects the errors as lines.
 */
#include "engine/assets/markup/Loading.h"

#include "core/text/Strings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/markup/Expansion.h"
#include "engine/assets/markup/Lookup.h"
#include "engine/assets/markup/Theme.h"
#include "engine/assets/markup/TreeBuilder.h"
#include "engine/assets/markup/ValueReader.h"
#include "engine/assets/markup/Vocabulary.h"

namespace Engine::Markup {
namespace {

Shared<Template> LoadTemplate(const AssetFile& file) {
    const auto loaded = New<Template>();
    TreeBuilder().BuildTemplate(file, loaded->Root());
    return loaded;
}

/// The root element names the class.
Shared<DataAsset> LoadDataAsset(const AssetFile& file) {
    // Nobody passes parameters to a data asset, so each one that it declares has its default or no
    // value.
    std::vector<Attribute> noArguments;
    const Element root = Expand(Parse(file.Read(), file.Origin()), noArguments);
    return At(root.Where, [&] {
        const TypeInfo* type = FindType(root.Name, typeid(DataAsset));
        if (!type) throw KeyNotFoundException("there is no kind of data asset '" + root.Name + "'");
        const Instance made = type->Create();
        // No names are handed to the reader, as there is no scene around a data asset to look
        // objects up in.
        ValueReader(file.Source, nullptr).ReadRecord(made, root);
        const Shared<DataAsset> asset = SharedAs<DataAsset>(made);
        asset->SetName(file.Stem());
        // Comes last, when the fields and the name are in place for it to use.
        asset->OnLoaded();
        return asset;
    });
}

const AssetLoader<Template> s_templates{{".template"}, LoadTemplate};
const AssetLoader<DataAsset> s_dataAssets{{".asset"}, LoadDataAsset};

// A scene is built into a temporary that goes away at the end. Asking for the theme covers all
// theme files at once. A template with an "abstract" attribute, whatever its value, is only parsed
// here, since it may not make sense without its users.
void Check(const AssetFile& file) {
    const std::string extension = file.Extension();
    if (extension == ".scene") {
        Scene scene(file.Stem());
        BuildScene(file, scene);
    } else if (extension == ".theme") {
        Theme::Current();
    } else if (extension != ".template" || !Parse(file.Read(), file.Origin()).Find("abstract")) {
        Resources::Load(file);
    }
}

}  // namespace

// The builder gathers state for a single build, so each call takes a new one.
void BuildScene(const AssetFile& file, Scene& scene) {
    TreeBuilder().BuildScene(file, scene);
}

std::vector<std::string> CheckAll(const AssetSource* only) {
    // Must come before the first file is loaded, or its values would go unchecked.
    Vocabulary::EnableChecks();
    List<std::string> problems;
    for (const AssetFile& file : Resources::Files("", only)) {
        try {
            At({std::make_shared<std::string>(file.Origin()), 1}, [&] { Check(file); });
        } catch (const Error& error) {
            // A fault in a template comes up with each of its users.
            for (const std::string& line : Strings::Split(error.what(), '\n')) {
                if (!problems.Contains(line)) problems.Add(line);
            }
        }
    }
    return problems;
}

}  // namespace Engine::Markup
