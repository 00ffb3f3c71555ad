// The ground tiles and the scenery of a world scene.
//
// Sections: creation | ground tiles | scenery
#include "scene/WorldManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/render/MeshRenderer.h"
#include "levels/Join.h"
#include "scene/BoardManager.h"
#include "scene/Settings.h"
#include "scene/ThemeManager.h"
#include "services/Config.h"

engine::Ref<WorldManager> WorldManager::instance;

namespace {

constexpr glm::vec3 kParked(WorldManager::kParkedCoordinate);

// Nearest whole number, halves to the even one (2.5 -> 2, -12.5 -> -12, 3.5 -> 4).
int RoundHalfEven(float value) {
  const double v = value;
  const double down = std::floor(v);
  const double fraction = v - down;
  double r = down;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0.0)) r = down + 1.0;
  return static_cast<int>(r);
}

// A board root far outside any board the game builds, or not a number at all, would overflow
// the lattice arithmetic; such a coordinate counts as 0.
constexpr float kLargestCoordinate = 1.0e8f;

int Coordinate(float value, const char* axis) {
  if (!std::isfinite(value) || std::abs(value) > kLargestCoordinate) {
    engine::Log::Warning(Join("WorldManager: board root ", axis, " = ", std::to_string(value),
                              " is off the ground; laying the ground at 0"));
    return 0;
  }
  return RoundHalfEven(value);
}

// The scenery tint multiplies each part's own colour, as a tinted texture would, so one
// template serves any world's tint. An object with a renderer of its own tints only that one;
// otherwise every renderer below it is tinted.
void Tint(engine::GameObject& object, const glm::vec4& tint) {
  auto paint = [&tint](engine::MeshRenderer& renderer) {
    if (!renderer.sharedMaterial()) return;
    const glm::vec4 base = renderer.sharedMaterial()->color;
    renderer.material().color = base * tint;
  };
  if (auto* own = object.GetComponent<engine::MeshRenderer>()) {
    paint(*own);
    return;
  }
  for (engine::MeshRenderer* renderer : object.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    paint(*renderer);
  }
}

}  // namespace

// ---- creation ----

void WorldManager::Awake() { Create(); }

bool WorldManager::Create() {
  if (!engine::ClaimInstance(instance, this)) return false;
  CreateGroundObjectPool();
  return true;
}

void WaterWorldManager::Awake() {
  if (Create()) Settings::ShadowOff();
}

void ForestWorldManager::Awake() {
  if (Create()) Settings::ShadowOn();
}

void DesertWorldManager::Awake() {
  if (Create()) Settings::ShadowOn();
}

// ---- ground tiles ----

void WorldManager::EnsureGroundParent() {
  if (groundParent) return;
  engine::GameObject& parent = engine().CreateGameObject("GroundParent");
  parent.transform().SetPosition(glm::vec3(0.0f));
  groundParent = &parent;
}

void WorldManager::CreateGroundObjectPool() {
  EnsureGroundParent();
  if (unusedGroundObjects) {
    for (const auto& tile : *unusedGroundObjects) {
      if (tile) engine().Destroy(*tile);
    }
  }
  while (!previousPosList.empty()) {
    const glm::ivec2 position = previousPosList.back();
    previousPosList.pop_back();
    auto laid = groundBoard.find(position);
    if (laid == groundBoard.end()) continue;
    if (laid->second) engine().Destroy(*laid->second);
    groundBoard.erase(laid);
  }
  unusedGroundObjects.emplace();
  for (int i = 0; i < kPoolSize; ++i) Park(CreateGroundObject());
}

engine::GameObject& WorldManager::CreateGroundObject() {
  EnsureGroundParent();
  const bool lite = isLitePrefap && groundPrefapLite.build;
  engine::GameObject& tile =
      engine().Instantiate(lite ? groundPrefapLite : groundPrefap, &groundParent->transform());
  tile.name = "GroundPart";
  return tile;
}

void WorldManager::Park(engine::GameObject& tile) {
  tile.SetActive(false);
  tile.transform().SetPosition(kParked);
  unusedGroundObjects->push_back(&tile);
}

engine::GameObject& WorldManager::GetGroundObject() {
  if (!unusedGroundObjects) CreateGroundObjectPool();
  // Tiles destroyed from outside are dropped from the queue rather than handed out.
  while (!unusedGroundObjects->empty() && !unusedGroundObjects->front()) {
    unusedGroundObjects->pop_front();
  }
  if (unusedGroundObjects->empty()) Park(CreateGroundObject());
  engine::GameObject& tile = *unusedGroundObjects->front();
  unusedGroundObjects->pop_front();
  tile.SetActive(true);
  return tile;
}

void WorldManager::RemoveGroundObject(engine::GameObject& tile) {
  if (!unusedGroundObjects) unusedGroundObjects.emplace();
  Park(tile);
}

glm::ivec2 WorldManager::LatticeCorner(const glm::vec3& centerPos) {
  const int a = Coordinate(centerPos.x, "x");
  const int c = Coordinate(centerPos.z, "z");
  return {(a / 10) * 10, (c / 10) * 10};
}

void WorldManager::CreateGround(glm::vec3 centerPos, bool createEnvironment) {
  posList.clear();
  EnsureGroundParent();
  const glm::ivec2 corner = LatticeCorner(centerPos);
  for (int d = -1; d <= 0; ++d) {
    for (int e = -1; e <= 0; ++e) {
      const glm::ivec2 position{corner.x + kTileLattice * d, corner.y + kTileLattice * e};
      posList.push_back(position);
      auto laid = groundBoard.find(position);
      if (laid != groundBoard.end() && laid->second) {
        // Still in place: it stays where it is and is not parked below.
        auto kept = std::find(previousPosList.begin(), previousPosList.end(), position);
        if (kept != previousPosList.end()) previousPosList.erase(kept);
        continue;
      }
      engine::GameObject& tile = GetGroundObject();
      tile.name = Join("Part_", d, "_", e);
      tile.transform().SetLocalPosition({static_cast<float>(position.x), kTileHeight,
                                         static_cast<float>(position.y)});
      groundBoard[position] = &tile;
    }
  }
  for (const glm::ivec2& position : previousPosList) {
    auto unwanted = groundBoard.find(position);
    if (unwanted == groundBoard.end()) continue;
    const engine::Ref<engine::GameObject> tile = unwanted->second;
    groundBoard.erase(unwanted);
    if (tile) RemoveGroundObject(*tile);
  }
  previousPosList = posList;
  if (createEnvironment) CreateEnvironment();
}

// ---- scenery ----

void WorldManager::CreateEnvironment() {
  if (environmentParent) {
    // A set that never saw its camera arrive (two boards built before one arrival) would
    // otherwise stay in the world for good.
    if (previousEnvironmentParent && previousEnvironmentParent != environmentParent) {
      engine().Destroy(*previousEnvironmentParent);
    }
    previousEnvironmentParent = environmentParent;
  }
  BoardManager* board = BoardManager::instance.get();
  engine::GameObject& parent = engine().CreateGameObject("environmentParent");
  if (board && board->levelHolder) {
    parent.transform().SetPosition(board->levelHolder->transform().position());
  }
  environmentParent = &parent;

  const int w = board ? board->boardSize.x : 0;
  const int h = board ? board->boardSize.y : 0;
  const int ex = board ? board->endPoint.x : 0;
  const int ey = board ? board->endPoint.y : 0;
  if (environmentObjects.empty() || 3 * w <= 0) return;

  engine::RandomSource& random = engine().random();
  const glm::vec4 tint = ThemeManager::GetEnvironmentColor();
  const float rate = Config::environmentRate;
  const int candidates = static_cast<int>(environmentObjects.size());
  for (int i = 0; i < 3 * w; ++i) {
    for (int j = 0; j < 3 * h; ++j) {
      // The board with a margin on its far sides, and the bands through the end cell's row
      // and column, where the next board is built.
      if (i <= w && j <= h) continue;
      if (i >= ex - 1 && i <= ex + 1) continue;
      if (j >= ey - 1 && j <= ey + 1) continue;
      if (!(random.Value() < rate)) continue;
      const int pick = random.Range(0, candidates);
      engine::GameObject& object =
          engine().Instantiate(environmentObjects[static_cast<std::size_t>(pick)],
                               &parent.transform());
      const float angle = random.Range(0.0f, 360.0f);
      object.transform().SetLocalPosition({static_cast<float>(i), -1.0f, static_cast<float>(j)});
      object.transform().SetLocalRotation(
          glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 1.0f, 0.0f)));
      Tint(object, tint);
    }
  }
}

void WorldManager::DestroyPreviousEnvironment() {
  if (previousEnvironmentParent) engine().Destroy(*previousEnvironmentParent);
  previousEnvironmentParent = nullptr;
}
