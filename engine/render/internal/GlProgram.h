// A compiled and linked GLSL ES 3.00 program with its uniform locations looked up by name.
// Internal to the GL renderer.
#pragma once

#include <string>
#include <unordered_map>

#include <GLES3/gl3.h>

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False, with the compiler's log in the engine log, when either stage fails.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name);  // -1 when the program has no such uniform
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
