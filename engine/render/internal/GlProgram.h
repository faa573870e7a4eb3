#pragma once

#include <string>

#include "engine/render/internal/Gl.h"

namespace engine::render::internal {

// A linked vertex and fragment shader pair. Throws std::runtime_error with the compiler's log
// when a stage does not compile or the pair does not link.
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint Id() const { return _id; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

private:
    GLuint _id = 0;
};

}  // namespace engine::render::internal
