// Procedural shape sprites: coverage from 4 x 4 samples a pixel gives the edges their softness.
#include "engine/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
namespace {

std::shared_ptr<Sprite> Rasterise(std::string name, int width, int height,
                                  const std::function<bool(float, float)>& inside) {
  width = std::clamp(width, 1, 4096);
  height = std::clamp(height, 1, 4096);
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4, 255);
  constexpr int kSamples = 4;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          float fx = x + (sx + 0.5f) / kSamples;
          float fy = y + (sy + 0.5f) / kSamples;
          if (inside(fx, fy)) ++hits;
        }
      }
      px[(static_cast<std::size_t>(y) * width + x) * 4 + 3] =
          static_cast<std::uint8_t>(hits * 255 / (kSamples * kSamples));
    }
  }
  return Sprite::Create(std::move(name), width, height, std::move(px));
}

// Even-odd crossing test of a point against a closed outline.
bool InsidePolygon(const std::vector<glm::vec2>& poly, float x, float y) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const glm::vec2& a = poly[i];
    const glm::vec2& b = poly[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab));
}

}  // namespace

std::shared_ptr<Sprite> SpriteShapes::RoundedRect(std::string name, int width, int height,
                                                  float radius) {
  float w = static_cast<float>(std::max(width, 1));
  float h = static_cast<float>(std::max(height, 1));
  float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  return Rasterise(std::move(name), width, height, [=](float x, float y) {
    float dx = std::max(std::max(r - x, x - (w - r)), 0.0f);
    float dy = std::max(std::max(r - y, y - (h - r)), 0.0f);
    return dx * dx + dy * dy <= r * r;
  });
}

std::shared_ptr<Sprite> SpriteShapes::Circle(std::string name, int diameter) {
  float d = static_cast<float>(std::max(diameter, 1));
  return RoundedRect(std::move(name), diameter, diameter, d * 0.5f);
}

std::shared_ptr<Sprite> SpriteShapes::Star(std::string name, int size, int points,
                                           float innerRatio) {
  points = std::clamp(points, 3, 32);
  float s = static_cast<float>(std::max(size, 1));
  float outer = s * 0.5f;
  float inner = outer * std::clamp(innerRatio, 0.05f, 1.0f);
  std::vector<glm::vec2> poly;
  for (int i = 0; i < points * 2; ++i) {
    // The first tip points up (rows run downwards, so up is -y).
    float a = -std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / points;
    float r = (i % 2 == 0) ? outer : inner;
    poly.push_back({outer + r * std::cos(a), outer + r * std::sin(a)});
  }
  return Rasterise(std::move(name), size, size,
                   [poly](float x, float y) { return InsidePolygon(poly, x, y); });
}

std::shared_ptr<Sprite> SpriteShapes::Gem(std::string name, int size) {
  const float s = static_cast<float>(std::max(size, 1));
  // A cut stone seen from the side: a flat table on top, a crown, and a pavilion down to the
  // point; thin cuts along the facet edges let the tint read as facets.
  const std::vector<glm::vec2> outline = {
      {0.28f * s, 0.14f * s}, {0.72f * s, 0.14f * s}, {0.95f * s, 0.38f * s},
      {0.50f * s, 0.92f * s}, {0.05f * s, 0.38f * s}};
  const glm::vec2 girdleLeft{0.05f * s, 0.38f * s}, girdleRight{0.95f * s, 0.38f * s};
  const std::vector<std::pair<glm::vec2, glm::vec2>> cuts = {
      {girdleLeft, girdleRight},
      {{0.36f * s, 0.38f * s}, {0.50f * s, 0.92f * s}},
      {{0.64f * s, 0.38f * s}, {0.50f * s, 0.92f * s}},
      {{0.28f * s, 0.14f * s}, {0.36f * s, 0.38f * s}},
      {{0.72f * s, 0.14f * s}, {0.64f * s, 0.38f * s}}};
  const float halfCut = std::max(0.6f, s * 0.018f);
  return Rasterise(std::move(name), size, size, [=](float x, float y) {
    if (!InsidePolygon(outline, x, y)) return false;
    for (const auto& [a, b] : cuts) {
      if (DistanceToSegment({x, y}, a, b) < halfCut) return false;
    }
    return true;
  });
}

}  // namespace engine
