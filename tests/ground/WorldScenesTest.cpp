// What each world scene carries: its kind of world manager and the shadows it switches, the
// world's ground tiles around the home board, its scenery standing on its foot, and the rain
// that the settings show and hide.
#include <gtest/gtest.h>

#include <string>

#include "content/Scenes.h"
#include "content/scenery/GroundTiles.h"
#include "content/scenery/RainTemplate.h"
#include "content/world/WorldLook.h"
#include "engine/platform/EngineSystems.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "game/GameTestFixture.h"
#include "scene/RainFall.h"
#include "scene/Settings.h"
#include "scene/WorldManager.h"

namespace {

using engine::ShadowQuality;

// Fixture for the world scene tests. They run without a platform and judge components, bounds and
// transforms after stepped frames, never pixels. BoundsOf serves the scenery test, and Load brings
// up a whole world for every test but the one that makes managers by hand.
class WorldScenes : public GameTest {
 protected:
  WorldScenes() { engine::AddEngineSystems(*engineInstance, nullptr); }

  // An ASSERT that fails in here returns from Load alone, and the calling test goes on to its own
  // checks. The three frames let the new scene run before anything is measured.
  void Load(int worldID) {
    content::RegisterScenes(*engineInstance);
    ASSERT_TRUE(engineInstance->LoadScene(worldID));
    Frames(3);
  }
  // World bounds of everything an object draws.
  static engine::Bounds BoundsOf(engine::GameObject& object) {
    // The box starts inside out, so the first renderer replaces both corners. An object that draws
    // nothing keeps min.y at 1e9 and fails the scenery test's upper limit on the foot.
    engine::Bounds b{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (engine::MeshRenderer* r : object.GetComponentsInChildren<engine::MeshRenderer>()) {
      const engine::Bounds part = r->worldBounds();
      b.min = glm::min(b.min, part.min);
      b.max = glm::max(b.max, part.max);
    }
    return b;
  }
};

TEST_F(WorldScenes, EachWorldManagerSwitchesItsShadowsWhenItIsCreated) {
  struct Case {
    const char* kind;
    engine::Template make;
    ShadowQuality from, to;
  };
  // Each case starts from a quality other than the one its manager sets, otherwise a manager that
  // switched nothing would pass.
  const Case cases[] = {
      {"water", {"M", [](engine::GameObject& g) { g.AddComponent<WaterWorldManager>(); }},
       ShadowQuality::All, ShadowQuality::Disable},
      {"forest", {"M", [](engine::GameObject& g) { g.AddComponent<ForestWorldManager>(); }},
       ShadowQuality::Disable, ShadowQuality::All},
      {"desert", {"M", [](engine::GameObject& g) { g.AddComponent<DesertWorldManager>(); }},
       ShadowQuality::HardOnly, ShadowQuality::All},
  };
  for (const Case& c : cases) {
    // The manager of the previous case must no longer count as the instance, or the next one would
    // be taken for a duplicate and leave the shadows alone.
    engine::InstanceRegistry::ResetAll();
    engine::QualitySettings::SetShadows(c.from);
    engineInstance->Instantiate(c.make);
    EXPECT_EQ(engine::QualitySettings::shadows(), c.to) << c.kind;
    // A duplicate goes without touching the shadows.
    engine::QualitySettings::SetShadows(c.from);
    // The shadows are back at the starting value, so a twin that switched them would leave c.to
    // behind. No frame passes before the checks, so the twin is still there to be asked for its
    // mark.
    engine::GameObject& twin = engineInstance->Instantiate(c.make);
    EXPECT_TRUE(twin.isMarkedForDestroy()) << c.kind;
    EXPECT_EQ(engine::QualitySettings::shadows(), c.from) << c.kind;
  }
}

TEST_F(WorldScenes, EachWorldLaysItsOwnGroundAndCarriesItsOwnKindOfManager) {
  struct Case {
    int worldID;
    const char* kind;
    ShadowQuality shadows;
  };
  // Five worlds share three kinds of manager: world 4 uses the desert kind like world 3, and world
  // 5 the forest kind like world 2.
  for (const Case c : {Case{1, "water", ShadowQuality::Disable}, Case{2, "forest", ShadowQuality::All},
                       Case{3, "desert", ShadowQuality::All}, Case{4, "desert", ShadowQuality::All},
                       Case{5, "forest", ShadowQuality::All}}) {
    // Start from the opposite of what is expected. Worlds 2 to 5 all end at All, so the value left
    // by the world before would otherwise hide a manager that switched nothing.
    engine::QualitySettings::SetShadows(c.shadows == ShadowQuality::All ? ShadowQuality::Disable
                                                                         : ShadowQuality::All);
    Load(c.worldID);
    WorldManager* manager = WorldManager::instance.get();
    ASSERT_NE(manager, nullptr) << c.worldID;
    const std::string kind = c.kind;
    EXPECT_EQ(dynamic_cast<WaterWorldManager*>(manager) != nullptr, kind == "water") << c.worldID;
    EXPECT_EQ(dynamic_cast<ForestWorldManager*>(manager) != nullptr, kind == "forest") << c.worldID;
    EXPECT_EQ(dynamic_cast<DesertWorldManager*>(manager) != nullptr, kind == "desert") << c.worldID;
    EXPECT_EQ(engine::QualitySettings::shadows(), c.shadows) << c.worldID;

    // Four tiles under the home board, in the world's ground colour, the board above them.
    int laid = 0;
    for (engine::Transform* child : manager->groundParent->transform().children()) {
      engine::GameObject& tile = child->gameObject();
      // Inactive children are not counted; exactly four active tiles must remain.
      if (!tile.activeSelf()) continue;
      ++laid;
      engine::Transform* surface = tile.transform().Find("Surface");
      ASSERT_NE(surface, nullptr) << c.worldID;
      auto* renderer = surface->gameObject().GetComponent<engine::MeshRenderer>();
      EXPECT_EQ(renderer->sharedMaterial()->color, content::WorldLookFor(c.worldID).ground);
      EXPECT_NEAR(renderer->worldBounds().max.y, -0.9f + content::GroundTiles::kTopY, 1e-4f)
          << c.worldID;
    }
    EXPECT_EQ(laid, 4) << c.worldID;
  }
}

TEST_F(WorldScenes, SceneryStandsOnItsFootAndKeepsToATreeOrABushsSize) {
  for (int worldID = 1; worldID <= 5; ++worldID) {
    Load(worldID);
    // A copy of the list, so the loop does not depend on the manager while objects are made and
    // destroyed.
    const std::vector<engine::Template> kinds = WorldManager::instance->environmentObjects;
    EXPECT_GE(kinds.size(), 4u) << worldID;
    EXPECT_LE(kinds.size(), 6u) << worldID;
    for (const engine::Template& kind : kinds) {
      engine::GameObject& object = engineInstance->Instantiate(kind);
      const engine::Bounds b = BoundsOf(object);
      // The foot at the origin: nothing hangs far below the ground or floats above it.
      EXPECT_GT(b.min.y, -0.1f) << worldID << " " << kind.name;
      EXPECT_LT(b.min.y, 0.06f) << worldID << " " << kind.name;
      EXPECT_GE(b.max.y, 0.3f) << worldID << " " << kind.name;
      EXPECT_LE(b.max.y, 2.5f) << worldID << " " << kind.name;
      // Within its cell's neighbourhood, so neighbours do not grow into each other's cells.
      EXPECT_LT(glm::max(b.size().x, b.size().z), 2.2f) << worldID << " " << kind.name;
      engineInstance->Destroy(object);
    }
    // Lets the destroyed objects go before the next world is loaded.
    Frames(1);
  }
}

TEST_F(WorldScenes, TheRainSwitchShowsFallingRainOverTheViewAndHidesItAgain) {
  Load(3);
  ASSERT_TRUE(Settings::instance);
  engine::GameObject* rain = Settings::instance->rainObject.get();
  ASSERT_NE(rain, nullptr);
  EXPECT_EQ(rain->name, "Rain");
  EXPECT_FALSE(rain->activeSelf());  // off until switched on

  Settings::instance->RainOnOff();
  EXPECT_TRUE(rain->activeInHierarchy());
  auto* fall = rain->GetComponent<RainFall>();
  ASSERT_NE(fall, nullptr);
  ASSERT_EQ(fall->layers.size(), static_cast<std::size_t>(content::RainTemplate::kLayers));
  std::vector<float> before;
  // Heights are noted before any frame passes, to be compared layer by layer below.
  for (const RainFall::Layer& layer : fall->layers) before.push_back(layer.streaks->localPosition().y);
  Frames(6);
  for (std::size_t k = 0; k < fall->layers.size(); ++k) {
    const float y = fall->layers[k].streaks->localPosition().y;
    // 0.1 s at its speed further down, within one column's height of the ground.
    float fallen = before[k] - y;
    // A layer that reached the bottom has jumped up by one height, which makes the difference
    // negative. With a height of 10, falling 0.5 from -9.8 ends at -0.3: -9.8 + 0.3 is -9.5, and
    // adding 10 gives 0.5. This holds while a layer falls less than one height in 0.1 s.
    if (fallen < 0.0f) fallen += fall->height;
    EXPECT_NEAR(fallen, fall->layers[k].speed * 0.1f, 1e-3f) << "layer " << k;
    EXPECT_LE(y, 0.0f);
    EXPECT_GT(y, -fall->height);
    EXPECT_TRUE(fall->layers[k].streaks->gameObject().GetComponent<engine::MeshRenderer>()
                    ->isActiveAndEnabled());
  }
  // Over the point the camera looks at, on the ground.
  const engine::Camera* camera = engine::Camera::MainOf(*engineInstance);
  ASSERT_NE(camera, nullptr);
  const glm::vec3 at = rain->transform().position();
  EXPECT_NEAR(at.y, -1.0f, 1e-4f);
  // A dot product of 1 means the rain lies straight along the camera's view. Together with the
  // height of -1 this fixes the point; the tolerance allows about 0.8 degrees.
  const glm::vec3 toRain = glm::normalize(at - camera->transform().position());
  EXPECT_NEAR(glm::dot(toRain, camera->transform().forward()), 1.0f, 1e-4f);

  // Long rain keeps within its column.
  Frames(600);
  // 600 frames are 10 s, a hundred times the stretch measured above. The range is half open: a
  // layer may sit at 0 but never at -height.
  for (const RainFall::Layer& layer : fall->layers) {
    EXPECT_LE(layer.streaks->localPosition().y, 0.0f);
    EXPECT_GT(layer.streaks->localPosition().y, -fall->height);
  }

  // The same call switches both ways. The rain is only deactivated, so the pointer taken at the
  // start still serves.
  Settings::instance->RainOnOff();
  EXPECT_FALSE(rain->activeInHierarchy());
}

}  // namespace
