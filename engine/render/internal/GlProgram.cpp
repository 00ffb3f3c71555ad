// Shader compiling and linking with readable errors.
#include "engine/render/internal/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Turns a vertex and a fragment source into a linked GL program and caches where its uniforms
// live. Build compiles both stages before checking either, so errors in both reach the log in one
// run. Compile returns 0 for a failed stage, and Build then deletes the other and returns false.
// Uniform asks GL about id_, so it needs a successful Build first.
GLuint Compile(const char* name, GLenum stage, const char* source) {
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(s, length, nullptr, text.data());
    Log::Error(std::string("renderer: shader ") + name +
               (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + text.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion here; GL frees it once the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetProgramInfoLog(id_, sizeof text, nullptr, text);
    Log::Error(std::string("renderer: program ") + name + " does not link: " + text);
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint location = glGetUniformLocation(id_, name);
  // A result of -1 is cached too, so a missing name is queried once; glUniform calls ignore
  // location -1.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace engine
