// Procedural shape sprites: coverage from 4 x 4 samples a pixel gives the fixed shapes their
// soft edges; drawings ink each pixel by its distance to the shape.
#include "engine/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
namespace {

// Coverage of each pixel from kSamples x kSamples samples of `inside`. `solid(x0, y0, x1, y1)`
// may answer for a whole pixel from its outermost samples (x0..x1, y0..y1) that every sample
// lies inside, which spares the rest; it must only say so when that is exactly true. The
// shape tests are templates, so each sample is a plain inlined call.
constexpr int kSamples = 4;

template <typename Inside, typename Solid>
std::shared_ptr<Sprite> Rasterise(std::string name, int width, int height, const Inside& inside,
                                  const Solid& solid) {
  width = std::clamp(width, 1, 4096);
  height = std::clamp(height, 1, 4096);
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4, 255);
  const auto at = [](int pixel, int sample) {
    return pixel + (sample + 0.5f) / kSamples;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t& alpha = px[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
      if (solid(at(x, 0), at(y, 0), at(x, kSamples - 1), at(y, kSamples - 1))) continue;
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          if (inside(at(x, sx), at(y, sy))) ++hits;
        }
      }
      alpha = static_cast<std::uint8_t>(hits * 255 / (kSamples * kSamples));
    }
  }
  return Sprite::Create(std::move(name), width, height, std::move(px));
}

template <typename Inside>
std::shared_ptr<Sprite> Rasterise(std::string name, int width, int height, const Inside& inside) {
  return Rasterise(std::move(name), width, height, inside,
                   [](float, float, float, float) { return false; });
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

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(float v) { return std::isfinite(v); }

// Signed distance to a rectangle of centre `c`, half size `h` and corner radius `r`.
float DistanceToBox(glm::vec2 p, glm::vec2 c, glm::vec2 h, float r) {
  const glm::vec2 q = glm::abs(p - c) - h + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

}  // namespace

std::shared_ptr<Sprite> SpriteShapes::RoundedRect(std::string name, int width, int height,
                                                  float radius) {
  float w = static_cast<float>(std::max(width, 1));
  float h = static_cast<float>(std::max(height, 1));
  float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  const auto inside = [=](float x, float y) {
    float dx = std::max(std::max(r - x, x - (w - r)), 0.0f);
    float dy = std::max(std::max(r - y, y - (h - r)), 0.0f);
    return dx * dx + dy * dy <= r * r;
  };
  // The distances along x and along y each grow away from the middle, so between two
  // samples neither exceeds its larger value at the ends: a pixel whose four corner samples
  // are inside is inside at every sample. Most pixels of a panel are, and skip the rest.
  const auto solid = [&](float x0, float y0, float x1, float y1) {
    return inside(x0, y0) && inside(x1, y0) && inside(x0, y1) && inside(x1, y1);
  };
  return Rasterise(std::move(name), width, height, inside, solid);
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

// ---- drawings

SpriteShapes::Drawing::Drawing(int width, int height, float unit)
    : width_(std::clamp(width, 1, 4096)),
      height_(std::clamp(height, 1, 4096)),
      unit_(std::isfinite(unit) && unit > 0.0f ? unit : 1.0f),
      coverage_(static_cast<std::size_t>(width_) * height_, 0.0f) {}

template <typename Distance>
void SpriteShapes::Drawing::Apply(glm::vec2 lo, glm::vec2 hi, const Distance& distance) {
  // Half a pixel of soft edge either side of the outline.
  const float margin = 1.0f / unit_;
  const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - margin) * unit_)));
  const int y0 = std::max(0, static_cast<int>(std::floor((lo.y - margin) * unit_)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil((hi.x + margin) * unit_)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil((hi.y + margin) * unit_)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 p{(x + 0.5f) / unit_, (y + 0.5f) / unit_};
      const float ink = std::clamp(0.5f - distance(p) * unit_, 0.0f, 1.0f);
      float& c = coverage_[static_cast<std::size_t>(y) * width_ + x];
      c = cutting ? std::min(c, 1.0f - ink) : std::max(c, ink);
    }
  }
}

void SpriteShapes::Drawing::Line(glm::vec2 from, glm::vec2 to, float width) {
  if (!Finite(from) || !Finite(to) || !Finite(width) || width <= 0.0f) return;
  const float r = width * 0.5f;
  Apply(glm::min(from, to) - r, glm::max(from, to) + r,
        [=](glm::vec2 p) { return DistanceToSegment(p, from, to) - r; });
}

void SpriteShapes::Drawing::Polyline(const std::vector<glm::vec2>& points, float width,
                                     bool closed) {
  if (points.size() == 1) Line(points[0], points[0], width);
  for (std::size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i], width);
  if (closed && points.size() > 2) Line(points.back(), points.front(), width);
}

void SpriteShapes::Drawing::Arc(glm::vec2 centre, float radius, float fromDegrees,
                                float toDegrees, float width) {
  if (!Finite(centre) || !Finite(radius) || !Finite(fromDegrees) || !Finite(toDegrees) ||
      !Finite(width) || width <= 0.0f || radius < 0.0f) {
    return;
  }
  const float sweep = toDegrees - fromDegrees;
  if (sweep <= 0.0f) return;
  if (sweep >= 360.0f) {
    Ring(centre, radius, width);
    return;
  }
  constexpr float kPi = std::numbers::pi_v<float>;
  const float from = fromDegrees * kPi / 180.0f;
  const float span = sweep * kPi / 180.0f;
  const float r = width * 0.5f;
  const glm::vec2 a = centre + radius * glm::vec2(std::cos(from), std::sin(from));
  const glm::vec2 b = centre + radius * glm::vec2(std::cos(from + span), std::sin(from + span));
  Apply(centre - radius - r, centre + radius + r, [=](glm::vec2 p) {
    const glm::vec2 d = p - centre;
    // How far round from the start the point lies, 0 to 2 pi.
    float turn = std::atan2(d.y, d.x) - from;
    turn -= 2.0f * kPi * std::floor(turn / (2.0f * kPi));
    if (turn <= span) return std::abs(glm::length(d) - radius) - r;
    return std::min(glm::length(p - a), glm::length(p - b)) - r;
  });
}

void SpriteShapes::Drawing::Ring(glm::vec2 centre, float radius, float width) {
  if (!Finite(centre) || !Finite(radius) || !Finite(width) || width <= 0.0f || radius < 0.0f) {
    return;
  }
  const float r = width * 0.5f;
  Apply(centre - radius - r, centre + radius + r,
        [=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - r; });
}

void SpriteShapes::Drawing::Disc(glm::vec2 centre, float radius) {
  if (!Finite(centre) || !Finite(radius) || radius <= 0.0f) return;
  Apply(centre - radius, centre + radius,
        [=](glm::vec2 p) { return glm::length(p - centre) - radius; });
}

void SpriteShapes::Drawing::Polygon(const std::vector<glm::vec2>& points, float grow) {
  if (points.size() < 3 || !Finite(grow)) return;
  glm::vec2 lo = points[0], hi = points[0];
  for (const glm::vec2& p : points) {
    if (!Finite(p)) return;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float reach = std::max(grow, 0.0f);
  Apply(lo - reach, hi + reach, [&](glm::vec2 p) {
    float d = std::numeric_limits<float>::max();
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      d = std::min(d, DistanceToSegment(p, points[j], points[i]));
    }
    return (InsidePolygon(points, p.x, p.y) ? -d : d) - grow;
  });
}

void SpriteShapes::Drawing::Box(glm::vec2 min, glm::vec2 max, float radius) {
  if (!Finite(min) || !Finite(max) || !Finite(radius)) return;
  const glm::vec2 lo = glm::min(min, max), hi = glm::max(min, max);
  const glm::vec2 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
  Apply(lo, hi, [=](glm::vec2 p) { return DistanceToBox(p, c, h, r); });
}

void SpriteShapes::Drawing::BoxOutline(glm::vec2 min, glm::vec2 max, float radius, float width) {
  if (!Finite(min) || !Finite(max) || !Finite(radius) || !Finite(width) || width <= 0.0f) return;
  const glm::vec2 lo = glm::min(min, max), hi = glm::max(min, max);
  const glm::vec2 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
  const float half = width * 0.5f;
  Apply(lo - half, hi + half,
        [=](glm::vec2 p) { return std::abs(DistanceToBox(p, c, h, r)) - half; });
}

float SpriteShapes::Drawing::Coverage(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.0f;
  return coverage_[static_cast<std::size_t>(y) * width_ + x];
}

std::vector<std::uint8_t> SpriteShapes::Drawing::ToPixels() const {
  std::vector<std::uint8_t> px(coverage_.size() * 4, 255);
  for (std::size_t i = 0; i < coverage_.size(); ++i) {
    px[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(coverage_[i] * 255.0f));
  }
  return px;
}

std::shared_ptr<Sprite> SpriteShapes::Drawing::ToSprite(std::string name) const {
  return Sprite::Create(std::move(name), width_, height_, ToPixels());
}

}  // namespace engine
