// The ground tests' scene: the board tests' scene (camera, touch ground, catalogue, board and
// piece managers) with a world manager whose tiles and scenery are small marked templates, so
// a case can tell which template went where.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "board/BoardScene.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "scene/WorldManager.h"

namespace groundtest {

// Boards for the scenery: index: what it is.
//  1  3 x 3, end at 2x1
//  2  6 x 4, end at 5x3
//  3  2 x 7, end at 0x6
//  4  1 x 1 with only an end: the smallest board there is
inline const char* const kLevels = R"({
  "w1": [
    {"i":1,"w":3,"h":3,"s":"0x0","e":"2x1","b0":"1"},
    {"i":2,"w":6,"h":4,"s":"0x0","e":"5x3","b0":"1"},
    {"i":3,"w":2,"h":7,"s":"1x0","e":"0x6","b0":"1"},
    {"i":4,"w":2,"h":1,"s":"0x0","e":"1x0","b0":"1"}
  ]
})";

// A scenery kind: a root (its foot) and one coloured part above it.
inline engine::Template Kind(const std::string& name, const glm::vec4& colour) {
  return {name, [colour](engine::GameObject& g) {
            engine::GameObject& part = g.engine().CreateGameObject("Part", &g.transform());
            part.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
            part.AddComponent<engine::MeshRenderer>(engine::Primitives::Cube(),
                                                    engine::Material::Create("Kind", colour));
          }};
}

inline engine::Template Tile(const std::string& mark) {
  return {"Tile", [mark](engine::GameObject& g) {
            g.engine().CreateGameObject(mark, &g.transform());
          }};
}

class GroundScene : public boardtest::BoardScene {
 protected:
  // The world manager of kind T with three scenery kinds, then the board scene; its first
  // frames build the home board.
  template <class T = WorldManager>
  void BuildWorld(const std::string& levels = kLevels) {
    engine::GameObject& object = world().Instantiate(engine::Template{
        "WorldManager", [this](engine::GameObject& g) {
          T& manager = g.AddComponent<T>();
          manager.groundPrefap = Tile("Normal");
          manager.groundPrefapLite = Tile("Lite");
          manager.environmentObjects = kinds;
        }});
    manager = object.GetComponent<WorldManager>();
    Build(levels);
  }

  // The scenery of the current set: each object's cell (its local x and z) and kind.
  struct Placed {
    glm::ivec2 cell;
    std::string kind;
    bool operator==(const Placed&) const = default;
  };
  std::vector<Placed> Placements(engine::GameObject* parent) {
    std::vector<Placed> out;
    if (!parent) return out;
    for (engine::Transform* child : parent->transform().children()) {
      const glm::vec3 p = child->localPosition();
      out.push_back({{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))},
                     child->gameObject().name});
    }
    return out;
  }

  bool Logged(const std::string& part) const {
    for (const engine::LoggedLine& line : log.lines) {
      if (line.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<engine::Template> kinds = {Kind("Red", {1.0f, 0.0f, 0.0f, 1.0f}),
                                         Kind("Green", {0.0f, 1.0f, 0.0f, 1.0f}),
                                         Kind("Blue", {0.0f, 0.0f, 1.0f, 1.0f})};
  WorldManager* manager = nullptr;
};

}  // namespace groundtest
