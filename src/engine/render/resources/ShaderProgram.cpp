/*
 * Turns a vertex and a fragment source string into a linked GL program and records where its
 * uniforms live. Each stage is compiled, the pair is linked, then the program is queried twice:
 * once by fixed name for the engine's builtins, once by enumeration for the remaining uniforms,
 * which become properties. Failures come back as a null pointer plus the driver's log in the error
 * string. A current GL context is needed throughout, including at destruction.
 */
#include "engine/render/resources/ShaderProgram.h"

#include "engine/render/device/Gl.h"

#include <fmt/format.h>

#include <cstring>

namespace korvel {
namespace {

// Indexed by BuiltinUniform, so the order must match the enum. The assertion below checks only the
// number of entries; two swapped names would still compile and fill each other's slots.
const char* const BuiltinNames[] = {
    "k_ObjectToWorld",  "k_WorldToObject",       "k_MatrixVP",       "k_MatrixV",
    "k_MatrixP",        "k_CameraPosition",      "k_LightDirection", "k_LightColor",
    "k_AmbientColor",   "k_ReflectionIntensity", "k_ShadowMatrix",   "k_ShadowMap",
    "k_ShadowStrength", "k_ShadowsOn",           "k_Time",           "k_ScreenParams"};
static_assert(sizeof(BuiltinNames) / sizeof(BuiltinNames[0]) == static_cast<int>(BuiltinUniform::Count));

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL's length counts the terminating null and is 0 when there is no log. Keeping at least one
    // byte leaves a valid empty string in that case.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    log.resize(std::strlen(log.c_str()));
    return log;
}

// Returns 0 on failure and writes the error only then; on success the caller owns the shader.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = fmt::format("{} shader: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                            InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool IsSampler(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW || type == GL_SAMPLER_CUBE ||
           type == GL_SAMPLER_3D;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (id) {
        glDeleteProgram(id);
    }
}

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const std::string& vertexSource,
                                                    const std::string& fragmentSource, std::string& error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) {
        return nullptr;
    }
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only flagged for deletion here and goes away with the program, so this
    // is right whether or not the link succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    std::unique_ptr<ShaderProgram> made(new ShaderProgram());
    // From here the destructor releases the program.
    made->id = program;
    for (int i = 0; i < static_cast<int>(BuiltinUniform::Count); ++i) {
        // Builtins the shader doesn't use get location -1.
        made->builtins[i] = glGetUniformLocation(program, BuiltinNames[i]);
    }
    // glUniform1i writes to the current program, so it must be bound before samplers are assigned.
    // It stays bound on return.
    glUseProgram(program);
    if (made->builtins[static_cast<int>(BuiltinUniform::ShadowMap)] >= 0) {
        glUniform1i(made->builtins[static_cast<int>(BuiltinUniform::ShadowMap)], ShadowMapUnit);
    }
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof(name), &length, &size, &type, name);
        std::string uniformName(name, static_cast<std::size_t>(length));
        // Skipped before units are handed out, so the shadow map never uses up a number from
        // nextUnit.
        if (uniformName.rfind("k_", 0) == 0 || uniformName.rfind("gl_", 0) == 0) {
            continue;
        }
        // Arrays are reported with an index: "_Weights[0]" is stored as "_Weights".
        if (const auto bracket = uniformName.find('['); bracket != std::string::npos) {
            uniformName.resize(bracket);
        }
        PropertyUniform uniform;
        uniform.location = glGetUniformLocation(program, uniformName.c_str());
        uniform.type = type;
        if (IsSampler(type)) {
            uniform.textureUnit = nextUnit++;
            glUniform1i(uniform.location, uniform.textureUnit);
        }
        // Runs after the location lookup, which needs the full name. "_MainTex_ST" is stored as
        // "_MainTex" with scaleOffset set, so it can share its name with a sampler entry; the flag
        // tells them apart.
        if (uniformName.size() > 3 && uniformName.compare(uniformName.size() - 3, 3, "_ST") == 0) {
            uniform.scaleOffset = true;
            uniformName.resize(uniformName.size() - 3);
        }
        uniform.name = std::move(uniformName);
        made->properties.push_back(std::move(uniform));
    }
    return made;
}

} // namespace korvel
