// Shared pieces of the UI tests: a painter that records what it is asked to draw, and a
// fixture with an engine, a UI system and a 1080 x 1920 canvas.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Painter2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

class RecordingPainter : public engine::Painter2D {
 public:
  struct Quad {
    engine::QuadCorners corners;
    std::uint32_t texture = 0;
    glm::vec4 color{1.0f};
    bool clipped = false;
    glm::vec4 clip{0.0f};
    glm::vec2 min() const { return glm::min(corners.position[0], corners.position[2]); }
    glm::vec2 max() const { return glm::max(corners.position[0], corners.position[2]); }
  };
  std::vector<Quad> quads;
  std::vector<glm::vec4> clips;  // every SetClip call
  int texturesCreated = 0;

  engine::TextureHandle CreateTexture(int w, int h, const std::uint8_t*, bool) override {
    ++texturesCreated;
    return {nextId_++, w, h};
  }
  void UpdateTexture(engine::TextureHandle, int, int, int, int, const std::uint8_t*) override {}
  void DestroyTexture(engine::TextureHandle) override {}
  void DrawQuad(const engine::QuadCorners& q, engine::TextureHandle t, const glm::vec4& c) override {
    quads.push_back({q, t.id, c, clip_.z > 0.0f, clip_});
  }
  void SetClip(const glm::vec4& rect) override {
    clip_ = rect;
    clips.push_back(rect);
  }

 private:
  std::uint32_t nextId_ = 1;
  glm::vec4 clip_{0.0f};
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::Set(1080, 1920);
    ui = &engine::UiSystem::Get();
    ui->SetPainter(&painter);
    canvas = &engine::RectTransform::Create("Canvas");
    canvas->gameObject().AddComponent<engine::Canvas>();
    canvas->gameObject().AddComponent<engine::CanvasScaler>();
  }
  void TearDown() override { engine::Screen::Set(1080, 1920); }

  // A child of `parent` (the canvas by default) with the given size at the given anchored
  // position, centre anchors and pivot.
  engine::RectTransform& Element(const std::string& name, glm::vec2 position, glm::vec2 size,
                                 engine::RectTransform* parent = nullptr) {
    auto& r = engine::RectTransform::Create(name, parent ? *parent : *canvas);
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
    return r;
  }
  engine::Image& ImageAt(const std::string& name, glm::vec2 position, glm::vec2 size,
                         engine::RectTransform* parent = nullptr) {
    return Element(name, position, size, parent).gameObject().AddComponent<engine::Image>();
  }
  // Screen point of a canvas position (canvas origin at the screen centre, scale 1).
  static glm::vec2 At(glm::vec2 canvasPoint) { return canvasPoint + glm::vec2(540.0f, 960.0f); }
  void Tap(glm::vec2 screen, int id = 0) {
    ui->ProcessPointer(id, engine::TouchPhase::Began, screen);
    ui->ProcessPointer(id, engine::TouchPhase::Ended, screen);
  }
  void PaintFrame() {
    painter.quads.clear();
    painter.clips.clear();
    ui->Layout();
    ui->Paint();
  }

  engine::Engine engineInstance;
  RecordingPainter painter;
  engine::UiSystem* ui = nullptr;
  engine::RectTransform* canvas = nullptr;
};

}  // namespace uitest
