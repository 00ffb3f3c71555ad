// The character: the template's parts and wiring, clips that pose the rig and never the root
// the walk moves, the walker's triggers playing once and handing back, clothes points riding
// on the limbs, and a drawn frame in which the character reads from the game's view.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/character/CharacterAnimator.h"
#include "content/character/CharacterModel.h"
#include "content/character/CharacterTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/tween/TransformTweens.h"
#include "render/OffscreenFixture.h"
#include "scene/PlayerManager.h"
#include "support/FramePixels.h"

using namespace engine;

namespace {

// One character in an engine of its own, stepped in 1/60 s frames.
struct Character {
  Engine world;
  GameObject& player = world.Instantiate(content::CharacterTemplate());
  Animator& animator = *player.GetComponent<Animator>();
  PlayerManager& manager = *player.GetComponent<PlayerManager>();

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60.0f);
  }
  Transform& Joint(content::CharacterJoint j) const {
    Transform* t = player.transform().Find(content::CharacterJointPath(j));
    EXPECT_NE(t, nullptr) << content::CharacterJointPath(j);
    return *t;
  }
  // A joint's turn about its own X axis (a limb's swing; negative swings it forward) and Z
  // axis, in degrees from -180 to 180.
  float Pitch(content::CharacterJoint j) const { return Signed(Angles(j).x); }
  float Roll(content::CharacterJoint j) const { return Signed(Angles(j).z); }
  glm::vec3 Angles(content::CharacterJoint j) const {
    return EulerFromQuaternion(Joint(j).localRotation());
  }
  static float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
  Transform& Find(const char* path) const {
    Transform* t = player.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return *t;
  }
};

int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

}  // namespace

TEST(CharacterTemplate, MakesTheTaggedPlayerWithItsPartsWired) {
  Character c;
  EXPECT_EQ(c.player.name, "Player");
  EXPECT_EQ(c.player.tag, "Player");
  EXPECT_EQ(PlayerManager::instance.get(), &c.manager);
  EXPECT_EQ(c.manager.animator.get(), &c.animator);
  EXPECT_EQ(c.animator.controller, content::CharacterAnimator());

  Transform* customizer = c.player.transform().Find("Customizer");
  ASSERT_NE(customizer, nullptr);
  EXPECT_EQ(c.manager.customizer.get(), &customizer->gameObject());
  for (const char* slot : content::kCustomizerSlots) {
    EXPECT_NE(customizer->Find(slot), nullptr) << "no attachment point for " << slot;
  }

  // Taking a collectible's trigger needs a trigger collider and a body on the tagged root.
  auto* box = c.player.GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger);
  auto* body = c.player.GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic);

  // The body is a rig below the root, about 0.9 tall, standing on the root's origin.
  Transform* model = c.player.transform().Find("Model");
  ASSERT_NE(model, nullptr);
  const auto parts = model->gameObject().GetComponentsInChildren<MeshRenderer>();
  EXPECT_GE(parts.size(), 20u);
  EXPECT_TRUE(c.player.GetComponents<MeshRenderer>().empty()) << "the root draws nothing itself";
  Bounds all{glm::vec3(1e9f), glm::vec3(-1e9f)};
  for (const MeshRenderer* r : parts) {
    all.min = glm::min(all.min, r->worldBounds().min);
    all.max = glm::max(all.max, r->worldBounds().max);
  }
  EXPECT_NEAR(all.min.y, 0.0f, 0.02f);
  EXPECT_NEAR(all.max.y, 0.9f, 0.06f);
  EXPECT_LT(all.size().x, 0.5f);
}

TEST(CharacterAnimation, RunningSwingsTheLimbsWhileOnlyTheWalkMovesTheRoot) {
  using J = content::CharacterJoint;
  Character c;
  c.player.transform().SetPosition({2.0f, 0.0f, 3.0f});
  c.player.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  const glm::quat facing = c.player.transform().rotation();
  c.Step(10);
  const float idleLeg = c.Pitch(J::LegL);

  c.manager.PlayAnimRun(true);
  float legMin = 0, legMax = 0, armMin = 0, armMax = 0, bob = 0;
  for (int i = 0; i < 60; ++i) {
    c.Step();
    legMin = std::min(legMin, c.Pitch(J::LegL));
    legMax = std::max(legMax, c.Pitch(J::LegL));
    armMin = std::min(armMin, c.Pitch(J::ArmR));
    armMax = std::max(armMax, c.Pitch(J::ArmR));
    bob = std::max(bob, c.Joint(J::Model).localPosition().y);
  }
  EXPECT_EQ(c.animator.currentState(), content::kCharacterRun);
  EXPECT_NEAR(legMin, -35.0f, 1.5f);
  EXPECT_NEAR(legMax, 35.0f, 1.5f);
  EXPECT_NEAR(armMin, -30.0f, 1.5f);
  EXPECT_NEAR(armMax, 30.0f, 1.5f);
  EXPECT_NEAR(bob, 0.05f, 0.005f);
  EXPECT_NE(c.Pitch(J::LegL), idleLeg);
  // A second of running left the root exactly where it stood, facing the same way.
  EXPECT_EQ(c.player.transform().position(), glm::vec3(2.0f, 0.0f, 3.0f));
  EXPECT_EQ(c.player.transform().rotation(), facing);

  // The walk's tween takes the root all the way while the legs run on.
  TweenMove(c.player.transform(), {5.0f, 0.0f, 3.0f}, 0.5f).SetEase(Ease::Linear);
  c.Step(Frames(0.6f));
  EXPECT_NEAR(glm::distance(c.player.transform().position(), glm::vec3(5.0f, 0.0f, 3.0f)), 0.0f,
              1e-5f);
  EXPECT_EQ(c.player.transform().rotation(), facing);

  // Stopping eases the legs back under the body instead of freezing mid-stride.
  c.manager.PlayAnimRun(false);
  c.Step(Frames(0.3f));
  EXPECT_EQ(c.animator.currentState(), content::kCharacterIdle);
  EXPECT_NEAR(c.Pitch(J::LegL), 0.0f, 1.0f);
  EXPECT_NEAR(c.Joint(J::Model).localPosition().y, 0.0f, 0.01f);
}

TEST(CharacterAnimation, TheWalkersTriggersPlayTheirClipOnceAndHandBack) {
  using J = content::CharacterJoint;
  struct Case {
    const char* name;
    void (PlayerManager::*call)();
    const char* state;
    float length;  // s of the clip
    bool running;
    // What the clip shows halfway through.
    std::function<bool(const Character&)> showing;
  };
  const std::vector<Case> cases{
      {"lean left", &PlayerManager::PlayAnimTurnLeft, content::kCharacterTurnLeft, 0.5f, false,
       [](const Character& c) { return c.Roll(J::Model) > 8.0f; }},
      {"lean right", &PlayerManager::PlayAnimTurnRight, content::kCharacterTurnRight, 0.5f, false,
       [](const Character& c) { return c.Roll(J::Model) < -8.0f; }},
      {"lean left mid-run", &PlayerManager::PlayAnimTurnLeft, content::kCharacterTurnLeft, 0.5f,
       true, [](const Character& c) { return c.Roll(J::Model) > 8.0f; }},
      {"turn back hop", &PlayerManager::PlayTurnBackAnim, content::kCharacterTurnBack, 0.7f, false,
       [](const Character& c) { return c.Joint(J::Model).localPosition().y > 0.08f; }},
      {"take, arms up", &PlayerManager::PlayAnimTakeNecessary, content::kCharacterTake, 0.8f,
       false,
       [](const Character& c) { return c.Pitch(J::ArmL) < -60.0f || c.Roll(J::ArmL) > 90.0f; }},
      {"take mid-run", &PlayerManager::PlayAnimTakeNecessary, content::kCharacterTake, 0.8f, true,
       [](const Character& c) { return c.Pitch(J::ArmR) < -60.0f || c.Roll(J::ArmR) < -90.0f; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Character c;
    c.Step(5);
    if (k.running) c.manager.PlayAnimRun(true);
    c.Step(5);
    const char* home = k.running ? content::kCharacterRun : content::kCharacterIdle;
    ASSERT_EQ(c.animator.currentState(), home);

    (c.manager.*k.call)();
    c.Step();
    EXPECT_EQ(c.animator.currentState(), k.state);
    c.Step(Frames(k.length / 2.0f));
    EXPECT_TRUE(k.showing(c));
    c.Step(Frames(k.length / 2.0f) + 2);
    EXPECT_EQ(c.animator.currentState(), home) << "the clip did not hand back";
    c.Step(60);
    EXPECT_EQ(c.animator.currentState(), home) << "one trigger played more than once";
  }
}

TEST(CharacterAnimation, ClothesPointsRideOnTheLimbsTheyDress) {
  Character c;
  Transform& foot = c.Find("Customizer/Foot/Left");
  Transform& shoe = c.Find("Model/Hips/LegL/KneeL/Shoe");
  Transform& hat = c.Find("Customizer/Head");
  Transform& skull = c.Find("Model/Hips/Spine/Head/Skull");
  // A hat put on now stays on through the run.
  GameObject& cap = c.world.CreateGameObject("Cap", &hat);
  cap.transform().SetLocalPosition(glm::vec3(0.0f));
  c.manager.PlayAnimRun(true);
  std::vector<glm::vec3> footPath;
  for (int i = 0; i < 24; ++i) {
    c.Step();
    EXPECT_LT(glm::distance(foot.position(), shoe.position()), 1e-4f) << "frame " << i;
    const glm::vec3 up = skull.position() + skull.up() * 0.145f;
    EXPECT_LT(glm::distance(cap.transform().position(), up), 0.01f) << "frame " << i;
    footPath.push_back(foot.position());
  }
  float travelled = 0.0f;
  for (std::size_t i = 1; i < footPath.size(); ++i) {
    travelled += glm::distance(footPath[i], footPath[i - 1]);
  }
  EXPECT_GT(travelled, 0.1f) << "the foot's point stood still while the leg ran";
}

// A frame of the character on a few cells, seen as the game sees it: the diagonal
// orthographic view, close (size 2.8). The frames are saved side by side for a person to look
// at: idle facing the viewer, mid-stride in profile, and running away as on a route.
class CharacterLook : public OffscreenFixture {
 protected:
  void SetUp() override {
    OffscreenFixture::SetUp();
    if (HasFatalFailure()) return;
    GameObject& cam = world->CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 2.8f;
    camera->backgroundColor = {0.56f, 0.83f, 0.91f, 1.0f};
    cam.transform().SetPosition(glm::vec3(0.0f, 0.45f, 0.0f) + glm::vec3(-20.0f, 20.0f, -20.0f));
    cam.transform().SetEulerAngles({35.0f, 45.0f, 0.0f});
    GameObject& sun = world->CreateGameObject("Directional Light");
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<Light>().shadows = LightShadows::Soft;
    auto cell = Material::Create("Cell", {0.95f, 0.91f, 0.81f, 1.0f});
    for (int x = -1; x <= 1; ++x) {
      for (int z = -1; z <= 1; ++z) {
        GameObject& c = world->CreateGameObject("Cell");
        c.transform().SetPosition({static_cast<float>(x), -0.25f, static_cast<float>(z)});
        c.transform().SetLocalScale({0.92f, 0.5f, 0.92f});
        c.AddComponent<MeshRenderer>(Primitives::BevelledCube(), cell);
      }
    }
    player = &world->Instantiate(content::CharacterTemplate());
  }

  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) world->Frame(1.0f / 60.0f);
  }
  glm::vec2 OnScreen(const char* path) const {
    Transform* t = player->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? glm::vec2(camera->WorldToScreenPoint(t->position())) : glm::vec2(0.0f);
  }

  Camera* camera = nullptr;
  GameObject* player = nullptr;
};

TEST_F(CharacterLook, ReadsFromTheGamesViewIdleAndMidRun) {
  std::vector<testsupport::Pixels> panels;  // idle, mid-stride, running away
  auto& animator = *player->GetComponent<Animator>();

  // Idle, turned to the viewer as on the customizer screen.
  player->transform().SetEulerAngles({0.0f, -135.0f, 0.0f});
  Steps(60);
  DrawFrame();
  panels.push_back(pixels);
  // Between the eyes: the bridge of the nose.
  const glm::vec2 eyeL = OnScreen("Model/Hips/Spine/Head/EyeL");
  const glm::vec2 eyeR = OnScreen("Model/Hips/Spine/Head/EyeR");
  const glm::vec4 face = Mean((eyeL + eyeR) * 0.5f, 1);
  const glm::vec4 eye = Mean(eyeL, 1);
  const glm::vec4 shirt = Mean(OnScreen("Model/Hips/Spine/Torso"), 2);
  const glm::vec2 idleShoe = OnScreen("Model/Hips/LegL/KneeL/Shoe");
  EXPECT_GT(face.x, 0.6f);
  EXPECT_GT(face.x, face.z + 0.1f) << "the face is warm skin";
  EXPECT_LT(Luma(eye), 0.3f) << "the eyes stand out dark on the face";
  EXPECT_GT(shirt.x, shirt.y + 0.15f) << "the shirt is coral";
  EXPECT_GT(shirt.x, shirt.z + 0.15f);

  // Mid-stride in profile: the left leg is at its most forward.
  player->transform().SetEulerAngles({0.0f, 135.0f, 0.0f});
  animator.SetBool("Run", true);
  Steps(Frames(0.75f));
  DrawFrame();
  panels.push_back(pixels);
  const glm::vec2 runShoe = OnScreen("Model/Hips/LegL/KneeL/Shoe");
  EXPECT_GT(Luma(Mean(runShoe, 1)), 0.7f) << "the forward shoe is drawn where the leg put it";
  EXPECT_GT(glm::distance(runShoe, idleShoe), 10.0f) << "the stride reads on screen";

  // Running away from the viewer, as along a route.
  player->transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
  Steps(Frames(0.15f));
  DrawFrame();
  panels.push_back(pixels);
  testsupport::SaveSideBySide("character.png", panels, kWidth, kHeight);
}
