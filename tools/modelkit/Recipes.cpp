/*
 * Turns parsed statements into one mesh. Add sorts top-level statements into the palette, the
 * parts and the rest, and Build walks the children of a recipe with a Builder. Run works out the
 * placement and surface of a statement, then Emit either descends into a group or part, back
 * through RunChildren, or appends a shape to the mesh. Contexts are handed down by copy, so
 * variables, frames and surfaces reach inner statements and never flow back out. Order matters: a
 * `let` serves what follows it, and a decal lands on what is already built.
 */
#include "modelkit/Recipes.h"

#include <algorithm>
#include <set>

#include "modelkit/Lettering.h"
#include "modelkit/Shapes.h"

namespace ModelKit {
namespace {

// Limits how deep groups and uses of parts may nest, counted together. Without it a part that uses
// itself could recurse until the stack ran out.
constexpr int c_maxDepth = 48;

/// What a statement inherits from those around it.
struct Context {
    // Holds the palette, the `let` values in reach, the parameters of parts, the dice and `i`.
    Variables Variables;
    // Leads from the statement's own space to that of the whole mesh.
    glm::mat4 Frame{1};
    Surface Surface;
    int Depth = 0;
};

// Stores each value before the next is evaluated, so `let a=2 b=a*3` sets b to 6. A name given
// again replaces its old value.
void Let(const Statement& statement, Variables& variables) {
    for (const auto& [name, text] : statement.Attributes) variables[name] = Evaluate(text, variables, statement);
}

/// Sets `dice`, `dice2` and `dice3` to numbers in 0..1 that depend only on a place and a copy's number, so that an edit
/// elsewhere leaves them as they are.
void Roll(Variables& variables, const glm::mat4& frame, int copy) {
    uint32_t state = 0;
    // The top 24 bits over 2^24 fit a float exactly, so the result stays below 1.
    const auto stir = [&](int value) {
        state = (state + static_cast<uint32_t>(value) + 0x9E3779B9u) * 0x85EBCA6Bu;
        state = (state ^ state >> 15) * 0xC2B2AE35u;
        state ^= state >> 13;
        return static_cast<float>(state >> 8) / (1 << 24);
    };
    // Places count in steps of 1/997, which absorbs most rounding noise. Turn and scale have no
    // influence.
    for (int axis = 0; axis < 3; ++axis) stir(static_cast<int>(std::lround(frame[3][axis] * 997)));
    // The state runs on from call to call, so the three dice differ although the same number is
    // stirred in.
    for (const char* name : {"dice", "dice2", "dice3"}) variables[name] = {stir(copy)};
}

/// Reads the attributes of a statement and remembers which were asked for, so that a misspelt one is noticed.
class Arguments {
public:
    // Keeps references, so both have to outlive this object. Run changes the variables between
    // reads, and later reads see the new values.
    Arguments(const Statement& statement, const Variables& variables) : _statement(statement), _variables(variables) {}

    // Marks the name as known even if the statement lacks it.
    bool Has(const std::string& name) {
        _known.insert(name);
        return _statement.Find(name);
    }
    std::string Text(const std::string& name, const std::string& fallback) {
        return Has(name) ? _statement.Text(name) : fallback;
    }
    glm::vec3 Vector(const std::string& name, glm::vec3 fallback) {
        return Has(name) ? ToVector(Evaluate(_statement.Text(name), _variables, _statement), _statement) : fallback;
    }
    // One number serves for both, so `size=2` gives 2,2. This does not mark the name as known;
    // call Has first.
    glm::vec2 Pair(const std::string& name) const {
        const Value value = Evaluate(_statement.Text(name), _variables, _statement);
        if (value.size() > 2) _statement.Fail("one number or two are needed");
        return {value.front(), value.back()};
    }
    // Accepts what Vector accepts, so of three numbers the first is taken.
    float Number(const std::string& name, float fallback) { return Vector(name, glm::vec3(fallback)).x; }

    /// Calls `use(numbers, surface)` for each word of `least` to `most` numbers; the missing ones are 0.
    /// A word `:colour` recolours those after it.
    void EachWord(size_t least, size_t most, Surface surface, auto use) const {
        // The surface is this call's own copy, so a colour lasts until the next colour word or the
        // last word.
        for (const std::string& word : _statement.Words) {
            if (word.starts_with(':')) {
                surface.Colour = ToVector(Evaluate(word.substr(1), _variables, _statement), _statement);
                continue;
            }
            Value numbers = Evaluate(word, _variables, _statement);
            if (numbers.size() < least || numbers.size() > most) {
                _statement.Fail("wrong count of numbers in '" + word + "'");
            }
            // Lets `use` index up to `most` without checks: with a most of 6, `1,0.5` becomes
            // 1,0.5,0,0,0,0.
            numbers.resize(most);
            use(numbers, surface);
        }
    }

    void RefuseUnknown() const {
        for (const auto& [name, text] : _statement.Attributes) {
            if (!_known.contains(name)) _statement.Fail("'" + _statement.Keyword + "' has no attribute '" + name + "'");
        }
    }

private:
    const Statement& _statement;
    const Variables& _variables;
    std::set<std::string> _known;
};

SweepStyle ReadStyle(Arguments& arguments) {
    // Fewer than three sides enclose nothing, so the count is raised to 3.
    SweepStyle style{.Sides = std::max(3, static_cast<int>(arguments.Number("sides", 8))),
                     .Square = arguments.Number("square", 0),
                     .Ripple = arguments.Number("ripple", 0),
                     .Curl = arguments.Number("curl", 0),
                     .Lining = {}};
    // Set only on request, because its mere presence makes Skin line the inside and leave the ends
    // open.
    if (arguments.Has("lining")) style.Lining = arguments.Vector("lining", {});
    return style;
}

std::vector<Ring> ReadLoftRings(const Arguments& arguments, const Surface& surface) {
    std::vector<Ring> rings;
    // The first four numbers are height, radius in x, radius in z and centre in z. A second radius
    // of 0 repeats the first, so `2,0.5` is a round ring of radius 0.5 at height 2.
    arguments.EachWord(2, 6, surface, [&](const Value& n, const Surface& band) {
        rings.push_back({{0, n[0], n[3]}, {n[1], n[2] ? n[2] : n[1]}, n[4], n[5], band});
    });
    return rings;
}

std::vector<Ring> ReadTubeRings(const Arguments& arguments, const Surface& surface) {
    std::vector<Ring> rings;
    // A word is a point on the path and one radius or two, with 0 again repeating the first.
    arguments.EachWord(4, 5, surface, [&](const Value& n, const Surface& band) {
        rings.push_back({.Centre = {n[0], n[1], n[2]}, .Radius = {n[3], n[4] ? n[4] : n[3]}, .Surface = band});
    });
    return rings;
}

// Takes `radius`, else `size`, else the words. `sides` becomes known only beside `radius`; with
// the other two it is refused as unknown.
std::vector<glm::vec2> ReadOutline(Arguments& arguments) {
    if (arguments.Has("radius")) {
        return Ellipse(arguments.Vector("radius", {}), static_cast<int>(arguments.Number("sides", 8)));
    }
    if (arguments.Has("size")) {
        // `size=4,2` gives a half of 2,1 and corners from -2,-1 round to -2,1, counter-clockwise.
        const glm::vec2 half = arguments.Pair("size") / 2.f;
        return {-half, {half.x, -half.y}, half, {-half.x, half.y}};
    }
    std::vector<glm::vec2> outline;
    arguments.EachWord(2, 2, {}, [&](const Value& n, const Surface&) { outline.emplace_back(n[0], n[1]); });
    return outline;
}

// Fills one mesh in statement order. It serves a single build, since TakeMesh moves the mesh out.
class Builder {
public:
    explicit Builder(const Recipes& recipes) : _recipes(recipes) {}

    void RunChildren(const Statement& parent, Context context) {
        // The context is a copy, so the depth falls back by itself on return. 48 levels pass and
        // the next one fails.
        if (++context.Depth > c_maxDepth) parent.Fail("a part contains itself");
        // The -1 keeps these dice apart from those of copies 0, 1, 2 and so on. They replace the
        // dice handed down.
        Roll(context.Variables, context.Frame, -1);
        for (const Statement& child : parent.Children) {
            if (child.Keyword == "let") {
                Let(child, context.Variables);
            } else {
                Run(child, context);
            }
        }
    }

    Mesh TakeMesh() { return std::move(_mesh); }

private:
    void Run(const Statement& statement, const Context& outer) {
        Context context = outer;
        Arguments arguments(statement, context.Variables);
        // Evaluated before the loop, so an `i` in it belongs to a repeat further out. A fraction
        // rounds up: 2.5 makes copies 0, 1 and 2, and 0 makes none.
        const float copies = arguments.Number("repeat", 1);
        // Any value but `z` mirrors in x.
        const glm::vec3 mirror = arguments.Text("mirror", "") == "z" ? glm::vec3(1, 1, -1) : glm::vec3(-1, 1, 1);
        for (float i = 0; i < copies; ++i) {
            if (arguments.Has("repeat")) {
                context.Variables["i"] = {i};
                // Rolls from the outer frame, because the copy's own placement may depend on the
                // dice.
                Roll(context.Variables, outer.Frame, static_cast<int>(i));
            }
            // Falls back on the outer surface, not on that of the previous copy. Evaluation inside
            // the loop lets attributes use `i`: `at=i*2,0,0` gives 0, 2 and 4 in x for three
            // copies.
            context.Surface = {arguments.Vector("colour", outer.Surface.Colour),
                               arguments.Number("glow", outer.Surface.Glows) != 0,
                               arguments.Text("tag", outer.Surface.Tag)};
            const glm::mat4 local = Placement(arguments.Vector("at", {}), Turn(arguments.Vector("turn", {})),
                                              arguments.Vector("scale", glm::vec3(1)));
            context.Frame = outer.Frame * local;
            Emit(statement, arguments, context);
            if (arguments.Has("mirror")) {
                // The reflection comes after the placement, so it is in the middle plane of the
                // surrounding space and not of the shape.
                context.Frame = glm::scale(outer.Frame, mirror) * local;
                Emit(statement, arguments, context);
            }
            // Has to follow Emit, where shapes and parts read their attributes and so make them
            // known.
            arguments.RefuseUnknown();
        }
    }

    void Emit(const Statement& statement, Arguments& arguments, const Context& context) {
        // Groups come first, then parts, then built-in shapes, so a part may take over the name of
        // a shape but not `group`.
        if (statement.Keyword == "group") return RunChildren(statement, context);
        if (const Statement* part = _recipes.FindPart(statement.Keyword)) {
            return UsePart(*part, statement, arguments, context);
        }
        if (!statement.Children.empty()) statement.Fail("only a group has statements under it");
        try {
            _mesh.Append(Shape(statement, arguments, context), context.Frame);
        } catch (const ScriptError&) {
            // A ScriptError is a runtime_error too and already names its place; the next handler
            // would add a second one.
            throw;
        } catch (const std::runtime_error& error) {
            statement.Fail(error.what());
        }
    }

    void UsePart(const Statement& part, const Statement& use, Arguments& arguments, const Context& outer) {
        Context context = outer;
        for (const auto& [name, fallback] : part.Attributes) {
            if (name == "tag") {
                // A tag is plain text and is not evaluated. The part's default replaces an
                // inherited tag.
                context.Surface.Tag = use.Text(name, fallback);
                continue;
            }
            // A given value is evaluated among the user's variables, a default among the part's,
            // where earlier parameters are already set. For a part with `h=2 r=h/4`, a use with
            // `h=4` gets an r of 1.
            const Value value = arguments.Has(name) ? Evaluate(use.Text(name), outer.Variables, use)
                                                    : Evaluate(fallback, context.Variables, part);
            context.Variables[name] = value;
            // A parameter called `colour` also becomes the inherited colour inside the part.
            if (name == "colour") context.Surface.Colour = ToVector(value, use);
        }
        RunChildren(part, std::move(context));
    }

    Mesh Shape(const Statement& statement, Arguments& arguments, const Context& context) const {
        const std::string& kind = statement.Keyword;
        const Surface& surface = context.Surface;
        if (kind == "loft") return Loft(ReadLoftRings(arguments, surface), ReadStyle(arguments));
        if (kind == "tube") return Tube(ReadTubeRings(arguments, surface), ReadStyle(arguments));
        if (kind == "ball") return Ball(arguments.Vector("size", glm::vec3(1)), ReadStyle(arguments), surface);
        if (kind == "prism") return Prism(ReadOutline(arguments), arguments.Number("depth", 1), surface);
        if (kind == "box") {
            return Box(arguments.Vector("size", glm::vec3(1)), arguments.Number("bevel", 0),
                       arguments.Number("taper", 1), surface);
        }
        if (kind == "sheet") return Sheet(ReadOutline(arguments), surface);
        if (kind == "letters") return Letters(statement.Words, arguments.Number("weight", 0.14f), surface);
        if (kind == "light") {
            const Lamp lamp{
                {}, surface.Colour, arguments.Number("power", 1), arguments.Number("range", 5), surface.Tag};
            return {.Faces = {}, .Lamps = {lamp}};
        }
        if (kind == "decal") {
            // Looks at the mesh as it stands, so the surface to draw on has to come from earlier
            // statements.
            return Decal(ReadOutline(arguments), _mesh, arguments.Text("on", surface.Tag), context.Frame,
                         arguments.Number("lift", 0.002f), surface);
        }
        statement.Fail("unknown shape or part '" + kind + "'");
    }

    const Recipes& _recipes;
    Mesh _mesh;
};

}  // namespace

// A `let` is evaluated at once and can use only names already in the palette. Parts are looked up
// during Build, so they may be added in any order.
void Recipes::Add(std::vector<Statement> script) {
    for (Statement& statement : script) {
        if (statement.Keyword == "let") {
            Let(statement, _palette);
        } else if (statement.Keyword != "part") {
            _others.push_back(std::move(statement));
        } else if (!_parts.emplace(statement.Name(), statement).second) {
            // The map was given a copy, so the statement is still whole for this message.
            statement.Fail("there is already a part '" + statement.Name() + "'");
        }
    }
}

void Recipes::AddFolder(const std::filesystem::path& folder) {
    // A directory is walked in no fixed order. Sorting keeps the palette the same from run to run.
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".recipe") files.insert(entry.path());
    }
    for (const auto& file : files) Add(ReadScript(file));
}

// The pointers lead into a vector that a later Add may reallocate, so finish adding first.
std::vector<const Statement*> Recipes::All(std::string_view keyword) const {
    std::vector<const Statement*> found;
    for (const Statement& statement : _others) {
        if (statement.Keyword == keyword) found.push_back(&statement);
    }
    return found;
}

// Gives null for an unknown name. Map elements stay in place, so the pointer survives a later Add.
const Statement* Recipes::FindPart(const std::string& name) const {
    const auto part = _parts.find(name);
    return part == _parts.end() ? nullptr : &part->second;
}

Mesh Recipes::Build(const Statement& recipe) const {
    Builder builder(*this);
    // The recipe's own words and attributes are not read. Its children work on a copy of the
    // palette.
    builder.RunChildren(recipe, {.Variables = _palette, .Surface = {}});
    return builder.TakeMesh();
}

}  // namespace ModelKit
