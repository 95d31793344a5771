/*
 * Compiles a shader's source together with a set of feature bits into a linked program, and sets
 * the program's uniforms by property id. Both stages come from one text; after linking, the active
 * uniforms are listed in a table indexed by id, and the setters look there, so an id without an
 * entry is passed over. The setters write to whichever program is current, so `Use` has to come
 * first. The cache keeps one program for each pair of shader address and feature bits.
 */
#include "engine/render/gl/Program.h"

#include <GLES3/gl3.h>

#include <array>
#include <sstream>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine::Gl {
namespace {

// A name's position is the number of its bit in `Feature`: "FOUR_POINT_LIGHTS" stands at index 9
// for `1 << 9`. A new feature must be added at the same place in both lists, or bits switch on the
// wrong defines.
constexpr std::array c_featureNames{
    "SKINNED",       "TEXTURED",       "LIGHTMAP", "POINT_LIGHTS",      "DEPTH_OF_FIELD",     "BLOOM",
    "VIGNETTE",      "COLOR_GRADING",  "GRAIN",    "FOUR_POINT_LIGHTS", "EIGHT_POINT_LIGHTS", "SMOOTH_EDGES",
    "COLORED_GRAIN", "PARTIAL_GRADING"};

std::string Defines(const Shader& shader, Features features) {
    std::string lines;
    std::istringstream names(shader.Defines);
    for (std::string name; names >> name;) lines += "#define " + name + "\n";
    for (std::size_t bit = 0; bit < c_featureNames.size(); ++bit) {
        // The shift binds tighter than the `&`, so this tests a single bit: features of 6 have
        // bits 1 and 2 set and yield TEXTURED and LIGHTMAP.
        if (features >> bit & 1) lines += std::string("#define ") + c_featureNames[bit] + "\n";
    }
    return lines;
}

// Returns what the compiler had to say.
std::string Attach(GLuint program, GLenum stage, const std::string& body) {
    // The version directive has to be the very first thing in the source, so the pieces keep this
    // order, and the stage's define precedes the body that branches on it.
    const std::array source{"#version 300 es\nprecision highp float;\nprecision highp int;\n",
                            stage == GL_VERTEX_SHADER ? "#define VERTEX\n" : "#define FRAGMENT\n", body.c_str()};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, source.size(), source.data(), nullptr);
    // The compile status is not asked for here. A stage that failed to compile makes the link
    // fail, and the constructor then reports the log returned from here.
    glCompileShader(shader);
    std::array<char, 2048> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(program, shader);
    glDeleteShader(shader);
    return log.data();
}

// What the key of the still scenery leaves out: the clock and the lights, and the joints of a skinned item, which is
// never kept.
void CheckStill(const Shader& shader, Features features, const Program& program) {
    static const PropertyId joints = "uJoints";
    static const std::array<PropertyId, 9> unread{"uTime",        "uAmbientSky",    "uAmbientGround",
                                                  "uRimColor",    "uSunDirections", "uSunColors",
                                                  "uPointPlaces", "uPointColors",   joints};
    for (const PropertyId id : unread) {
        // Only uniforms that survive linking as active count as read; one that is declared but
        // unused passes. `uJoints` is let through when the `Skinned` bit is set and refused
        // otherwise.
        if (program.Has(id) && !(id == joints && features & Skinned)) {
            throw InvalidOperationException("Shader \"" + shader.Name() + "\" is still, yet reads " + id.Name());
        }
    }
}

}  // namespace

Program::Program(const Shader& shader, Features features) {
    const std::string body = Defines(shader, features) + shader.Source();
    std::string messages = Attach(_program.Name(), GL_VERTEX_SHADER, body);
    messages += Attach(_program.Name(), GL_FRAGMENT_SHADER, body);
    glLinkProgram(_program.Name());

    // This one check covers both compiling and linking. The logs of the two stages come before the
    // linker's in the message, and are dropped when the link succeeds.
    GLint linked = 0;
    glGetProgramiv(_program.Name(), GL_LINK_STATUS, &linked);
    if (!linked) {
        std::array<char, 2048> log{};
        glGetProgramInfoLog(_program.Name(), log.size(), nullptr, log.data());
        throw InvalidOperationException("Shader \"" + shader.Name() + "\": " + messages + log.data());
    }
    // The linked program needs its stages no more, and the library frees them, already deleted, once they are detached.
    std::array<GLuint, 2> stages{};
    GLsizei count = 0;
    glGetAttachedShaders(_program.Name(), stages.size(), &count, stages.data());
    for (const GLuint stage : std::span(stages).first(count)) glDetachShader(_program.Name(), stage);
    // Programs are few and far between, and the compiler holds several megabytes that take it little time to make
    // again.
    glReleaseShaderCompiler();
    // Locations exist only once the program is linked, and `CheckStill` asks `Has`, which reads
    // the table filled here, so these steps cannot change places.
    FindUniforms();
    if (shader.Still) CheckStill(shader, features, *this);
}

// Runs once, from the constructor, and leaves the new program current, because `glUniform1i` below
// writes to the current program.
void Program::FindUniforms() {
    Use();
    GLint count = 0, units = 0;
    glGetProgramiv(_program.Name(), GL_ACTIVE_UNIFORMS, &count);
    for (int i = 0; i < count; ++i) {
        std::array<char, 128> text{};
        GLint size = 0;
        Uniform uniform;
        glGetActiveUniform(_program.Name(), i, text.size(), nullptr, &size, &uniform.Type, text.data());
        const std::string_view name = text.data();
        // The library reports an array by its first element, so "uPointColors[0]" is stored as
        // "uPointColors". Without a bracket `find` gives `npos`, and `substr` keeps the whole
        // name.
        uniform.Id = name.substr(0, name.find('['));
        uniform.Location = glGetUniformLocation(_program.Name(), text.data());
        // Samplers get units 0, 1, 2 and so on in the order they are listed. The number is part of
        // the program's own state, so it is set once and later draws only bind textures to the
        // unit.
        if (uniform.Type == GL_SAMPLER_2D) glUniform1i(uniform.Location, uniform.TextureUnit = units++);

        if (name.starts_with('_')) _properties.push_back(uniform.Id);
        // The table only ever grows, whatever order the ids come in. An id of index 7 in an empty
        // table makes eight entries, and the seven before it keep the location -1 that `Find`
        // takes as absent.
        _uniformsById.resize(std::max(_uniformsById.size(), uniform.Id.Index() + 1));
        _uniformsById[uniform.Id.Index()] = uniform;
    }
}

void Program::Use() const {
    glUseProgram(_program.Name());
}

const Program::Uniform* Program::Find(PropertyId id) const {
    const bool found = id.Index() < _uniformsById.size() && _uniformsById[id.Index()].Location >= 0;
    return found ? &_uniformsById[id.Index()] : nullptr;
}

// `count` is in elements, not floats, and the type declared in the shader decides how many floats
// each element takes, so `values` must hold that many. A single `Vec4` thus serves a float, vec2,
// vec3 or vec4 uniform, which reads just the leading components; the narrower `Set` overloads
// widen to it for that reason.
void Program::SetArray(PropertyId id, const float* values, std::size_t count) const {
    const Uniform* uniform = Find(id);
    if (!uniform) return;
    switch (uniform->Type) {
        case GL_FLOAT: return glUniform1fv(uniform->Location, count, values);
        case GL_FLOAT_VEC2: return glUniform2fv(uniform->Location, count, values);
        case GL_FLOAT_VEC3: return glUniform3fv(uniform->Location, count, values);
        case GL_FLOAT_VEC4: return glUniform4fv(uniform->Location, count, values);
        case GL_FLOAT_MAT4: return glUniformMatrix4fv(uniform->Location, count, GL_FALSE, values);
        default: return;  // a uniform of another kind takes no floats
    }
}

// Leaves the sampler's unit active, so that the bind which follows lands there. On false nothing
// has changed, and the callers must not bind.
bool Program::SelectUnitOf(PropertyId id) const {
    const Uniform* uniform = Find(id);
    if (!uniform || uniform->Type != GL_SAMPLER_2D) return false;
    glActiveTexture(GL_TEXTURE0 + uniform->TextureUnit);
    return true;
}

void Program::SetTexture(PropertyId id, const Object& texture) const {
    if (SelectUnitOf(id)) glBindTexture(GL_TEXTURE_2D, texture.Name());
}

void Program::SetTexture(PropertyId id, const Texture& texture) const {
    if (SelectUnitOf(id)) texture.Bind();
}

// Earlier blocks override later ones: for {null, A, B}, where A and B both have the id, the value
// is A's.
const PropertyBlock::Value* Program::ValueOf(std::span<const PropertyBlock* const> blocks, PropertyId id) {
    for (const PropertyBlock* block : blocks) {
        if (const PropertyBlock::Value* value = block ? block->Find(id) : nullptr) return value;
    }
    return nullptr;
}

void Program::SetProperties(std::span<const PropertyBlock* const> blocks) const {
    for (const PropertyId id : _properties) {
        const PropertyBlock::Value* value = ValueOf(blocks, id);
        if (value && value->Texture) {
            SetTexture(id, *value->Texture);
        } else {
            // A uniform keeps its last value between draws, so one that no block mentions is set
            // to zero rather than left with what an earlier draw gave it.
            Set(id, value ? value->Vector : Vec4());
        }
    }
}

const Program& ProgramCache::Get(const Shader& shader, Features features) {
    // `try_emplace` builds the program only when the key is new, and stores nothing if the
    // constructor throws. Entries of a map stay in place, so returned references survive later
    // additions. A newly built program is left current, while one found here changes no state.
    return _programs.try_emplace({&shader, features}, shader, features).first->second;
}

const Program& ProgramCache::Use(const Shader& shader, Features features) {
    const Program& program = Get(shader, features);
    program.Use();
    return program;
}

}  // namespace Engine::Gl
