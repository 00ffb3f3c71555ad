// The forward renderer's turn in the frame: in the Draw phase it moves particles on, gathers
// every enabled MeshRenderer into batches (one instanced draw per mesh, each instance with its
// own colour, lighting and shadow switches), draws the shadow map, the 3D view from
// Camera::main(), the particles, and then the UI through Painter2D. Without a GL context it
// still gathers and counts, so the headless game and the benchmarks run the same work.
//
// Which frames reach the GPU is a setting (SetDrawEvery): the headless game sends only those
// it saves, the window every frame; the CPU side of a frame is the same either way.
//
// Sections: access | graphics | settings | drawing policy | UI hook | frame read-back |
// statistics | registry
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/render/Painter2D.h"
#include "engine/render/QualitySettings.h"

namespace engine {

class Light;
class MeshRenderer;
class ParticleSystem;
struct DrawList;
class GlRenderer;
class NullPainter2D;

struct RenderStats {
  int drawCalls = 0;        // every draw of the frame: shadow, 3D, particles and UI
  int shadowDrawCalls = 0;  // of which into the shadow map
  int uiDrawCalls = 0;      // of which for the UI
  int batches = 0;          // instanced batches of the 3D view (opaque and see-through)
  int instances = 0;        // renderers drawn
  int particles = 0;
  int triangles = 0;        // of the 3D view
};

class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  // --- access ---
  // The current engine's renderer, made (without graphics) on first use.
  static RenderSystem& Get();

  // --- graphics ---
  // Starts drawing through the GL ES context current on this thread into `framebuffer`
  // (0 is the window's). False, with a log line, when the shaders cannot be built. Attach
  // before anything makes painter textures: those made earlier belong to the counting painter.
  bool AttachGraphics(unsigned framebuffer);
  bool hasGraphics() const { return gl_ != nullptr; }

  // --- settings ---
  glm::vec3 ambientLight{0.42f, 0.45f, 0.52f};  // RGB 0..1 added to every lit surface
  ShadowQuality shadowQuality = ShadowQuality::All;
  float shadowDistance = 60.0f;  // world units from the camera that shadows reach
  int shadowMapSize = 2048;      // px per side
  int maxInstancesPerDraw = 1024;

  // --- drawing policy ---
  // Which frames send their work to the GPU: 1 (the default) every frame, N every frame whose
  // count divides by N, 0 none. Particles, gathering, the UI's layout and its paint walk (into
  // batches) run in every frame whatever is set, and textures are made and updated when asked,
  // so the game cannot tell; reading the frame back first draws it when it was not. Without
  // graphics nothing reaches a GPU anyway.
  void SetDrawEvery(int frames);
  int drawEvery() const { return drawEvery_; }
  // Frames sent to the GPU since graphics were attached.
  int framesDrawn() const { return framesDrawn_; }

  // --- UI hook ---
  // `paint` runs every frame after the 3D view, in the order added; returns an id.
  int AddPainter(std::function<void(Painter2D&)> paint);
  void RemovePainter(int id);
  // The GL painter when drawing, else one that keeps texture ids and draws nothing.
  Painter2D& painter();

  // --- frame read-back ---
  // The last frame as RGBA8, rows from the top, drawn now when the policy skipped it: the
  // game's area, Screen's size from its origin (a wide window's sides are left out). Empty
  // without graphics or before the first frame.
  std::vector<std::uint8_t> ReadPixels(int& width, int& height);
  // Writes the last frame as a PNG; false (and a log line) when there is none or on error.
  bool SaveScreenshot(const std::string& path);

  // --- statistics ---
  const RenderStats& stats() const { return stats_; }

  // --- registry (components call these) ---
  void Register(MeshRenderer& r);
  void Unregister(MeshRenderer& r);
  void Register(Light& l);
  void Unregister(Light& l);
  void Register(ParticleSystem& p);
  void Unregister(ParticleSystem& p);
  Light* mainLight() const;
  std::size_t rendererCount() const { return renderers_.size(); }

  void OnPhase(FramePhase phase) override;
  void OnComponentDestroyed(Component& component) override;

  // The Draw phase's work; public so tests and benchmarks can draw without a whole frame.
  void Draw();

 private:
  struct Scratch;
  void Gather();
  void GatherShadowCasters(std::uint64_t stamp);
  void SimulateParticles();
  // Sends the gathered frame to GL (the 3D view, then the UI painters) or, with `toGpu` false,
  // runs the UI painters' batching without a GL call; returns the UI's draw calls.
  int Submit(bool toGpu);

  std::vector<MeshRenderer*> renderers_;     // not owned; each unregisters itself
  std::vector<Light*> lights_;               // not owned
  std::vector<ParticleSystem*> particleSystems_;  // not owned
  std::vector<std::pair<int, std::function<void(Painter2D&)>>> painters_;
  int nextPainterId_ = 1;
  std::unique_ptr<DrawList> list_;    // owned: rebuilt each frame, storage kept
  std::unique_ptr<Scratch> scratch_;  // owned: gathering's working lists
  std::unique_ptr<GlRenderer> gl_;    // owned: null without graphics
  bool drewFrame_ = false;            // gl_ has drawn a frame since it was attached
  bool gathered_ = false;             // a frame was gathered since graphics were attached
  bool lastSubmitted_ = false;        // the last gathered frame went to the GPU
  int drawEvery_ = 1;                 // frames; see SetDrawEvery
  int framesDrawn_ = 0;
  std::unique_ptr<NullPainter2D> nullPainter_;  // owned
  glm::mat4 lightView_{1.0f};         // the light's view of the last frame with shadows
  std::uint64_t lightViewSerial_ = 0;  // moves on when lightView_ changes
  RenderStats stats_;
};

}  // namespace engine
