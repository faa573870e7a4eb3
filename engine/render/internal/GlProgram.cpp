/*
 * Builds a GL program from two shader sources and turns compile and link failures into exceptions
 * that carry the driver's log. A GL context must be current for construction, use and destruction.
 */
#include "engine/render/internal/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace engine::render::internal {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero and is 0 when there is no log; the zeroed buffer of
    // at least one char keeps the returned string terminated.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum stage, const char* source, const std::string& name) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log has to be read before the shader is deleted.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("The " + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader did not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the finished vertex shader is
        // released by hand.
        glDeleteShader(vertex);
        throw;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vertex);
    glAttachShader(_id, fragment);
    glLinkProgram(_id);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(_id, true);
        glDeleteProgram(_id);
        throw std::runtime_error("The " + name + " shaders did not link: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(_id);
}

}  // namespace engine::render::internal
