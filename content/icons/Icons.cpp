// The icon set's drawings, on a 24-unit grid with one stroke weight, and their registration.
#include "content/icons/Icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/UiSystem.h"

namespace content {
namespace {

using Drawing = engine::SpriteShapes::Drawing;
using V = glm::vec2;

constexpr float kGrid = 24.0f;   // units across an icon
constexpr float kStroke = 2.0f;  // the one stroke weight of the line icons, in units

void Home(Drawing& d) {
  d.Polyline({{2.5f, 11.5f}, {12.0f, 3.0f}, {21.5f, 11.5f}}, kStroke);
  d.Polyline({{5.5f, 9.5f}, {5.5f, 20.5f}, {18.5f, 20.5f}, {18.5f, 9.5f}}, kStroke);
  d.Polyline({{10.0f, 20.5f}, {10.0f, 14.5f}, {14.0f, 14.5f}, {14.0f, 20.5f}}, kStroke);
}

// A chevron whose tip sits at `tip`, pointing along `direction` (a unit vector).
void Chevron(Drawing& d, V tip, V direction, float arm) {
  const V side{-direction.y, direction.x};
  d.Polyline({tip - arm * (direction + side), tip, tip - arm * (direction - side)}, kStroke);
}

void Restart(Drawing& d) {
  // A clockwise turn round the middle, open at the top right, its arrow heading into the gap.
  const V centre{12.0f, 13.0f};
  const float radius = 7.5f;
  const float end = 265.0f;
  d.Arc(centre, radius, -30.0f, end, kStroke);
  const float a = end * 3.14159265f / 180.0f;
  const V tip = centre + radius * V(std::cos(a), std::sin(a));
  Chevron(d, tip + V(0.6f, 0.0f), V(1.0f, 0.0f), 3.2f);
}

void Hint(Drawing& d) {
  // A bulb: the glass, its neck and two rings of the cap.
  const V centre{12.0f, 9.5f};
  d.Arc(centre, 6.5f, 140.0f, 400.0f, kStroke);
  const float r = 6.5f;
  const float left = 140.0f * 3.14159265f / 180.0f, right = 40.0f * 3.14159265f / 180.0f;
  const V l = centre + r * V(std::cos(left), std::sin(left));
  const V rr = centre + r * V(std::cos(right), std::sin(right));
  d.Polyline({l, {9.0f, 16.5f}, {15.0f, 16.5f}, rr}, kStroke);
  d.Line({9.5f, 20.0f}, {14.5f, 20.0f}, kStroke);
}

void Video(Drawing& d) {
  d.BoxOutline({2.5f, 6.0f}, {15.5f, 18.0f}, 2.5f, kStroke);
  d.Polyline({{15.5f, 10.5f}, {21.5f, 7.0f}, {21.5f, 17.0f}, {15.5f, 13.5f}}, kStroke, true);
}

// Points along a circle from `from` clockwise to `to` degrees, appended to `path`.
void AddArc(std::vector<V>& path, V centre, float radius, float from, float to) {
  const int steps = std::max(2, static_cast<int>((to - from) / 10.0f));
  for (int i = 0; i <= steps; ++i) {
    const float a = (from + (to - from) * static_cast<float>(i) / steps) * 3.14159265f / 180.0f;
    path.push_back(centre + radius * V(std::cos(a), std::sin(a)));
  }
}

// A hand pointing up, its other fingers folded: one outline round finger, knuckles, palm and
// thumb, and the folds between the knuckles.
void Hand(Drawing& d) {
  std::vector<V> outline = {{9.0f, 15.0f}};
  AddArc(outline, {10.5f, 4.5f}, 1.5f, 180.0f, 360.0f);
  AddArc(outline, {13.6f, 11.5f}, 1.6f, 180.0f, 360.0f);
  AddArc(outline, {16.7f, 12.5f}, 1.5f, 180.0f, 360.0f);
  AddArc(outline, {14.2f, 16.8f}, 4.0f, 0.0f, 90.0f);
  outline.push_back({11.5f, 20.8f});
  AddArc(outline, {7.1f, 15.0f}, 1.4f, 135.0f, 315.0f);
  d.Polyline(outline, kStroke, true);
  d.Line({12.0f, 11.5f}, {12.0f, 13.2f}, kStroke);
  d.Line({15.2f, 12.5f}, {15.2f, 13.8f}, kStroke);
}

void Lock(Drawing& d) {
  d.Arc({12.0f, 8.5f}, 4.5f, 180.0f, 360.0f, kStroke);
  d.Line({7.5f, 8.5f}, {7.5f, 11.0f}, kStroke);
  d.Line({16.5f, 8.5f}, {16.5f, 11.0f}, kStroke);
  d.BoxOutline({4.5f, 11.0f}, {19.5f, 21.0f}, 2.5f, kStroke);
  d.Disc({12.0f, 15.2f}, 1.5f);
  d.Line({12.0f, 15.2f}, {12.0f, 17.8f}, kStroke);
}

void Tick(Drawing& d) { d.Polyline({{4.5f, 12.5f}, {9.5f, 17.5f}, {19.5f, 6.5f}}, kStroke); }

void ArrowLeft(Drawing& d) { d.Polyline({{15.5f, 4.0f}, {7.5f, 12.0f}, {15.5f, 20.0f}}, kStroke); }

void ArrowRight(Drawing& d) {
  d.Polyline({{8.5f, 4.0f}, {16.5f, 12.0f}, {8.5f, 20.0f}}, kStroke);
}

void Speaker(Drawing& d) {
  d.Polyline({{2.5f, 9.0f}, {6.5f, 9.0f}, {11.5f, 4.5f}, {11.5f, 19.5f}, {6.5f, 15.0f},
              {2.5f, 15.0f}},
             kStroke, true);
}

void SoundOn(Drawing& d) {
  Speaker(d);
  d.Arc({12.0f, 12.0f}, 4.0f, -45.0f, 45.0f, kStroke);
  d.Arc({12.0f, 12.0f}, 8.0f, -50.0f, 50.0f, kStroke);
}

void SoundOff(Drawing& d) {
  Speaker(d);
  d.Line({15.0f, 9.0f}, {21.0f, 15.0f}, kStroke);
  d.Line({21.0f, 9.0f}, {15.0f, 15.0f}, kStroke);
}

// The filled marks: the play triangle with soft corners, the gem and the star.
void Play(Drawing& d) { d.Polygon({{7.5f, 5.0f}, {19.0f, 12.0f}, {7.5f, 19.0f}}, 1.2f); }

void Gem(Drawing& d) {
  // A cut stone from the side: table, crown and pavilion, the facets parted by thin cuts.
  d.Polygon({{7.2f, 4.2f}, {16.8f, 4.2f}, {21.6f, 9.4f}, {12.0f, 21.2f}, {2.4f, 9.4f}}, 0.4f);
  d.cutting = true;
  const float cut = 0.7f;
  d.Line({1.0f, 9.4f}, {23.0f, 9.4f}, cut);
  // The pavilion's cuts stop short of the point, which they would otherwise eat away.
  d.Line({8.8f, 9.4f}, {11.5f, 19.3f}, cut);
  d.Line({15.2f, 9.4f}, {12.5f, 19.3f}, cut);
  d.Line({7.2f, 4.2f}, {8.8f, 9.4f}, cut);
  d.Line({16.8f, 4.2f}, {15.2f, 9.4f}, cut);
  d.cutting = false;
}

void Star(Drawing& d) {
  std::vector<V> points;
  const V centre{12.0f, 12.6f};
  for (int i = 0; i < 10; ++i) {
    // The first tip points up (rows run downwards, so up is -y).
    const float a = -3.14159265f / 2.0f + static_cast<float>(i) * 3.14159265f / 5.0f;
    const float r = i % 2 == 0 ? 10.4f : 4.5f;
    points.push_back(centre + r * V(std::cos(a), std::sin(a)));
  }
  d.Polygon(points, 0.5f);
}

struct Entry {
  std::string_view name;
  void (*draw)(Drawing&);
};

constexpr Entry kIcons[] = {
    {"home", Home},         {"restart", Restart},       {"hint", Hint},
    {"video", Video},       {"hand", Hand},             {"lock", Lock},
    {"tick", Tick},         {"arrowLeft", ArrowLeft},   {"arrowRight", ArrowRight},
    {"soundOn", SoundOn},   {"soundOff", SoundOff},     {"play", Play},
    {"gem", Gem},           {"Star", Star},
};

const Entry* FindEntry(std::string_view name) {
  for (const Entry& e : kIcons) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

}  // namespace

const std::vector<std::string_view>& IconNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const Entry& e : kIcons) all.push_back(e.name);
    return all;
  }();
  return names;
}

std::shared_ptr<engine::Sprite> DrawIcon(std::string_view name, int pixels) {
  const Entry* entry = FindEntry(name);
  if (!entry) {
    engine::Log::Warning("Icons: no icon '" + std::string(name) + "'");
    return nullptr;
  }
  pixels = std::clamp(pixels, 8, 1024);
  Drawing d(pixels, pixels, static_cast<float>(pixels) / kGrid);
  entry->draw(d);
  return d.ToSprite(std::string(name));
}

void EnsureIcons() {
  engine::SpriteRegistry& sprites = engine::UiSystem::Get().sprites();
  for (const Entry& e : kIcons) {
    const std::string name(e.name);
    if (!sprites.Find(name)) sprites.Add(name, DrawIcon(e.name));
  }
}

std::shared_ptr<const engine::Sprite> Icon(std::string_view name) {
  if (!FindEntry(name)) {
    engine::Log::Warning("Icons: no icon '" + std::string(name) + "'");
    return nullptr;
  }
  EnsureIcons();
  return engine::UiSystem::Get().sprites().Find(name);
}

}  // namespace content
