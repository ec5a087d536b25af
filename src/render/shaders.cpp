#include "render/shaders.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <unordered_map>
#include <vector>

#include "render/render_state.h"
#include "support/files.h"
#include "support/page_map.h"

namespace {

PageMap<uint32_t> programs;
std::unordered_map<uint32_t, ProgramUniforms> programUniforms;

// The sources are written once for both APIs in the GLSL ES 1.00 style with a
// few neutral macros; this preamble, handed to GL as the first source string,
// picks the version line and maps the macros. Desktop gets GLSL 1.30, the
// version an OpenGL 3.0 context is guaranteed to accept; ES gets 1.00 with a
// default float precision, which its fragment stage must declare. Every quad
// carries its shader variables 1 to 4 as one vertex attribute, passed on
// unchanged to the fragment stage, where shaderVariable1 to 4 name its parts,
// and the rectangle of its image within the bound texture: SPRITE turns a
// coordinate over the image (0 to 1) into one over the texture.
#define QUAD_VARIABLES                            \
    "VARYING vec4 shaderVariables;\n"              \
    "#define shaderVariable1 shaderVariables.x\n" \
    "#define shaderVariable2 shaderVariables.y\n" \
    "#define shaderVariable3 shaderVariables.z\n" \
    "#define shaderVariable4 shaderVariables.w\n" \
    "VARYING vec4 spriteRect;\n"                  \
    "#define SPRITE(coord) (spriteRect.xy + (coord) * spriteRect.zw)\n"

const char* preamble(GLenum stage) {
    if (renderState.esContext) {
        return stage == GL_VERTEX_SHADER ? "#version 100\n"
                                           "#define ATTRIBUTE attribute\n"
                                           "#define VARYING varying\n"
                                         : "#version 100\n"
                                           "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
                                           "precision highp float;\n"
                                           "#else\n"
                                           "precision mediump float;\n"
                                           "#endif\n"
                                           "#define VARYING varying\n"
                                           "#define TEXTURE texture2D\n"
                                           "#define fragColor gl_FragColor\n" QUAD_VARIABLES;
    }
    return stage == GL_VERTEX_SHADER ? "#version 130\n"
                                       "#define ATTRIBUTE in\n"
                                       "#define VARYING out\n"
                                     : "#version 130\n"
                                       "#define VARYING in\n"
                                       "#define TEXTURE texture\n"
                                       "out vec4 fragColor;\n" QUAD_VARIABLES;
}

// The info log GL kept for a shader or a program, read with that object's own
// getters; always holds at least the terminating zero.
template <typename GetParameter, typename GetLog>
std::vector<char> infoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log;
}

GLuint compileStage(GLenum stage, const std::string& path, const std::string& programName) {
    GLuint shader = glCreateShader(stage);
    std::string source = readFile(path);
    const char* texts[2] = {preamble(stage), source.c_str()};
    GLint lengths[2] = {-1, static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, texts, lengths);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        std::printf("error in %s shader in %s : %s\n", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                    programName.c_str(), infoLog(shader, glGetShaderiv, glGetShaderInfoLog).data());
    }
    return shader;
}

std::string stagePath(const std::string& name, const char* stage) { return "shaders/" + name + stage + ".glsl"; }

}  // namespace

void loadShaderList() {
    bool defaultVertex = false;
    bool defaultFragment = false;
    for (const std::string& line : readLines("build data/shaderlist.txt")) {
        if (line.empty()) continue;
        if (line == "#defVertex") {
            defaultVertex = true;
        } else if (line == "#defFrag") {
            defaultFragment = true;
        } else {
            buildProgram(line, defaultFragment, defaultVertex);
            defaultVertex = defaultFragment = false;
        }
    }
    useShader("Default");
}

uint32_t buildProgram(const std::string& name, bool defaultFragment, bool defaultVertex) {
    GLuint vertex = compileStage(GL_VERTEX_SHADER, stagePath(defaultVertex ? "Default" : name, "vertex"), name);
    GLuint fragment = compileStage(GL_FRAGMENT_SHADER, stagePath(defaultFragment ? "Default" : name, "fragment"), name);

    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, 0, "vPosition");
    glBindAttribLocation(program, 1, "worldPosition");
    glBindAttribLocation(program, 2, "quadVariables");
    glBindAttribLocation(program, 3, "quadSpriteRect");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::printf("error in linking shader in %s : %s\n", name.c_str(),
                    infoLog(program, glGetProgramiv, glGetProgramInfoLog).data());
    }

    GLint sampler = glGetUniformLocation(program, "textureSampler");
    GLint sampler2 = glGetUniformLocation(program, "textureSampler2");
    glUseProgram(program);
    if (sampler != -1) glUniform1i(sampler, 0);
    if (sampler2 != -1) glUniform1i(sampler2, 1);

    programs.insert(name, program);
    programUniforms[program].projection = glGetUniformLocation(program, "projection");
    return program;
}

void useProgram(uint32_t id) {
    if (id == renderState.currentProgram) return;
    flushSprites();
    renderState.currentProgram = id;
    glUseProgram(id);
    // Records live in a node-based map, so the pointer stays valid.
    renderState.uniforms = &programUniforms[id];
    glUniform3fv(renderState.uniforms->projection, 2, renderState.projection);
}

void useShader(const std::string& name) {
    const uint32_t* id = programs.lookup(name);
    if (!id) {
        std::printf("Error: trying to use nonexistent shader %s\n", name.c_str());
        return;
    }
    useProgram(*id);
}

uint32_t shaderProgram(const std::string& name) {
    const uint32_t* id = programs.lookup(name);
    return id ? *id : 0;
}
