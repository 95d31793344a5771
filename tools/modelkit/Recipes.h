#pragma once

#include "modelkit/Mesh.h"
#include "modelkit/Script.h"

namespace ModelKit {

/// The palette and the parts of a set of recipe files, and the means to build meshes from them.
/// docs/modelkit.md describes the language.
class Recipes {
public:
    /// Takes in `let` and `part` statements, and keeps those of any other kind for `All`.
    void Add(std::vector<Statement> script);
    /// Adds every `.recipe` file under a folder, in the order of their paths.
    void AddFolder(const std::filesystem::path& folder);

    /// The top-level statements of a kind that a tool gives its own meaning, such as "figure".
    std::vector<const Statement*> All(std::string_view keyword) const;
    const Variables& Palette() const { return _palette; }
    const Statement* FindPart(const std::string& name) const;

    /// Builds the statements under `recipe`.
    Mesh Build(const Statement& recipe) const;

private:
    Variables _palette;
    std::map<std::string, Statement> _parts;
    std::vector<Statement> _others;
};

}  // namespace ModelKit
