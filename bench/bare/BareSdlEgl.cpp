// The yardstick of the start-up benchmark: a bare SDL2 + EGL program that does what any GL ES
// program must before its first frame and nothing more. SDL's offscreen video, an EGL GL ES 3.0
// context, a 1080 x 1920 framebuffer, one shader, one triangle, finished; prints "drawn" and
// exits 0 once it is.
#include <SDL2/SDL.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <utility>

namespace {

// Each stage runs only if the one before it succeeded, and whatever was created is torn down in
// reverse order before the result is returned. Only a failed video start returns early, with
// nothing yet to release.
bool BareFirstFrame() {
  // SDL picks its video driver while the subsystem starts, so the hint has to come first.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_GL_ResetAttributes();
  // The attributes are read when the window and context are created; set later, they would not
  // affect this context.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // The window only gives the context a surface; the triangle goes to the framebuffer object, so
  // 16 x 16 is enough.
  SDL_Window* window =
      SDL_CreateWindow("bare", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  bool drawn = false;
  if (context) {
    GLuint colour = 0, depth = 0, fbo = 0;
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1080, 1920);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 1080, 1920);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    const char* vs = "#version 300 es\nlayout(location = 0) in vec2 p;\n"
                     "void main() { gl_Position = vec4(p, 0.0, 1.0); }\n";
    const char* fs = "#version 300 es\nprecision mediump float;\nout vec4 c;\n"
                     "void main() { c = vec4(1.0, 0.5, 0.2, 1.0); }\n";
    const GLuint program = glCreateProgram();
    for (auto [kind, text] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
      const GLuint shader = glCreateShader(kind);
      glShaderSource(shader, 1, &text, nullptr);
      glCompileShader(shader);
      glAttachShader(program, shader);
      // An attached shader is only marked for deletion here and lives until the program lets go of
      // it, so linking still works.
      glDeleteShader(shader);
    }
    glLinkProgram(program);
    // Clip-space x, y pairs: in the 1080 x 1920 viewport, (-0.8, -0.8) lands at pixel (108, 192)
    // and (0, 0.8) at (540, 1728).
    const float corners[] = {-0.8f, -0.8f, 0.8f, -0.8f, 0.0f, 0.8f};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The viewport starts at the window's size, so without this the triangle would cover only a 16
    // x 16 corner.
    glViewport(0, 0, 1080, 1920);
    glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Waits until the drawing is complete, not merely queued.
    glFinish();
    // GL keeps an error until it is read, so this one check covers the earlier calls too: an
    // incomplete framebuffer shows up through glClear, a failed link through glUseProgram.
    drawn = glGetError() == GL_NO_ERROR;
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &colour);
    SDL_GL_DeleteContext(context);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return drawn;
}

}  // namespace

int main() {
  if (!BareFirstFrame()) return 1;
  std::puts("drawn");
  return 0;
}
