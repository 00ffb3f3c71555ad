// Depth writes for see-through scenery: once the object is first enabled, every renderer of it
// and of its children (hidden ones too) draws with its own material writing depth, and the
// materials it shares with others are left alone.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/GameTestFixture.h"
#include "scene/Material_ZWrite.h"

namespace {

TEST_F(GameTest, DepthWritesReachEveryRendererBelowWhenFirstEnabled) {
  auto haze = engine::Material::Create("Haze", glm::vec4(1.0f, 1.0f, 1.0f, 0.3f),
                                       engine::RenderMode::Transparent, false);
  ASSERT_FALSE(haze->zWrite());
  std::vector<engine::MeshRenderer*> renderers;
  engine::GameObject& root = engineInstance->Instantiate(engine::Template{
      "Mist", [&](engine::GameObject& g) {
        g.SetActive(false);  // wakes later, when shown
        renderers.push_back(&g.AddComponent<engine::MeshRenderer>(engine::Primitives::Sphere(), haze));
        engine::GameObject& bank = g.engine().CreateGameObject("Bank", &g.transform());
        renderers.push_back(&bank.AddComponent<engine::MeshRenderer>(engine::Primitives::Sphere(), haze));
        engine::GameObject& hidden = g.engine().CreateGameObject("Hidden", &bank.transform());
        hidden.SetActive(false);
        renderers.push_back(&hidden.AddComponent<engine::MeshRenderer>(engine::Primitives::Sphere(), haze));
        g.AddComponent<Material_ZWrite>();
      }});
  for (engine::MeshRenderer* r : renderers) EXPECT_FALSE(r->sharedMaterial()->zWrite());

  root.SetActive(true);
  for (engine::MeshRenderer* r : renderers) {
    EXPECT_TRUE(r->hasOwnMaterial());
    EXPECT_TRUE(r->sharedMaterial()->zWrite());
    EXPECT_FLOAT_EQ(r->sharedMaterial()->GetFloat("_ZWrite"), 1.0f);
    EXPECT_TRUE(r->sharedMaterial()->transparent());  // still see-through
  }
  EXPECT_FALSE(haze->zWrite());  // the shared material is untouched
}

}  // namespace
