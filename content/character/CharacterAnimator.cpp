// The character's clips as poses of its rig, and the controller that switches between them.
// Every clip eases in from the pose the rig is in for its first few frames, so switching
// states never snaps a limb.
#include "content/character/CharacterAnimator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/character/CharacterModel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::Transform;
using J = CharacterJoint;

constexpr float kPi = 3.14159265f;
constexpr float kBlendTime = 0.15f;  // s a new state takes to ease in from the last pose
constexpr float kLeanLength = 0.5f;
constexpr float kHopLength = 0.7f;
constexpr float kTakeLength = 0.8f;

// A pose of the rig: the rig root's offset from the character's root and every joint's local
// Euler angles (degrees).
struct Pose {
  glm::vec3 offset{0.0f};
  std::array<glm::vec3, kCharacterJointCount> euler{};
  glm::vec3& operator[](J j) { return euler[static_cast<std::size_t>(j)]; }
  const glm::vec3& operator[](J j) const { return euler[static_cast<std::size_t>(j)]; }
};

Pose Mix(const Pose& a, const Pose& b, float w) {
  Pose out;
  out.offset = glm::mix(a.offset, b.offset, w);
  for (std::size_t i = 0; i < kCharacterJointCount; ++i) {
    out.euler[i] = glm::mix(a.euler[i], b.euler[i], w);
  }
  return out;
}

// Standing: arms a little away from the body, elbows soft.
Pose Rest() {
  Pose p;
  p[J::ArmL] = {0.0f, 0.0f, -7.0f};
  p[J::ArmR] = {0.0f, 0.0f, 7.0f};
  p[J::ElbowL] = p[J::ElbowR] = {-12.0f, 0.0f, 0.0f};
  return p;
}

// One slow breath: the chest lifts, the arms drift out, the head sways.
Pose Idle(float t) {
  const float breath = std::sin(2.0f * kPi * t / kCharacterIdleCycle);
  const float in = 0.5f * (breath + 1.0f);
  Pose p = Rest();
  p.offset.y = -0.006f * (1.0f - in);
  p[J::Spine] = {-1.5f * breath, 0.0f, 0.0f};
  p[J::Head] = {1.5f * breath, 0.0f, 2.5f * std::cos(2.0f * kPi * t / kCharacterIdleCycle)};
  p[J::ArmL].z = -7.0f - 3.0f * in;
  p[J::ArmR].z = 7.0f + 3.0f * in;
  return p;
}

// Two strides: legs +-35 degrees with the knee folding on the forward swing, arms +-30 against
// them, the body bobbing 0.05 at each stride and the shoulders twisting against the hips.
Pose Run(float t) {
  const float phase = 2.0f * kPi * t / kCharacterRunCycle;
  const float s = std::sin(phase);
  const float c = std::cos(phase);
  Pose p;
  p.offset.y = 0.05f * std::abs(s);
  p[J::LegL] = {-35.0f * s, 0.0f, 0.0f};
  p[J::LegR] = {35.0f * s, 0.0f, 0.0f};
  p[J::KneeL] = {10.0f + 55.0f * std::max(0.0f, c), 0.0f, 0.0f};
  p[J::KneeR] = {10.0f + 55.0f * std::max(0.0f, -c), 0.0f, 0.0f};
  p[J::ArmL] = {30.0f * s, 0.0f, -10.0f};
  p[J::ArmR] = {-30.0f * s, 0.0f, 10.0f};
  p[J::ElbowL] = p[J::ElbowR] = {-75.0f, 0.0f, 0.0f};
  p[J::Hips] = {0.0f, 6.0f * s, 0.0f};
  p[J::Spine] = {8.0f, -8.0f * s, 0.0f};
  p[J::Head] = {-6.0f, 6.0f * s, 0.0f};
  return p;
}

// What a one-off clip plays over: the run while the walker runs, else the breath.
Pose Base(const engine::Animator* animator, float t) {
  return animator && animator->GetBool("Run") ? Run(t) : Idle(t);
}

// Share of the way from the rig's present pose to this frame's target: the full way once the
// state has played kBlendTime, before that evenly over what is left of it.
float BlendWeight(const Transform& root, const engine::Animator* animator) {
  if (!animator) return 1.0f;
  const float elapsed = animator->stateTime();
  if (elapsed >= kBlendTime) return 1.0f;
  const float step = engine::Engine::Of(&root).time().deltaTime * std::abs(animator->speed);
  if (step <= 0.0f) return 0.0f;  // time stands still: so does the pose
  return std::clamp(step / (kBlendTime - (elapsed - step)), 0.0f, 1.0f);
}

void Apply(Transform& root, const Pose& pose) {
  const engine::Animator* animator = root.gameObject().GetComponent<engine::Animator>();
  const float w = BlendWeight(root, animator);
  const CharacterJoints joints = FindCharacterJoints(root);
  for (std::size_t i = 0; i < kCharacterJointCount; ++i) {
    Transform* joint = joints[i];
    if (!joint) continue;
    const glm::quat target = engine::QuaternionFromEuler(pose.euler[i]);
    joint->SetLocalRotation(w >= 1.0f ? target : glm::slerp(joint->localRotation(), target, w));
  }
  if (Transform* model = joints[static_cast<std::size_t>(J::Model)]) {
    model->SetLocalPosition(glm::mix(model->localPosition(), pose.offset, w));
  }
  PoseCharacterAttachments(root);
}

const engine::Animator* AnimatorOf(const Transform& root) {
  return root.gameObject().GetComponent<engine::Animator>();
}

// Leans into a turn (side +1 left, -1 right): the body tilts, the head looks the way it goes
// and the outer arm lifts for balance.
AnimationClip Lean(const char* name, float side) {
  return {name, kLeanLength, false, [side](Transform& root, float t) {
            const float e = std::sin(kPi * std::clamp(t / kLeanLength, 0.0f, 1.0f));
            Pose p = Base(AnimatorOf(root), t);
            p[J::Model].z += 14.0f * side * e;
            p[J::Spine].z += 5.0f * side * e;
            p[J::Head].y -= 22.0f * side * e;
            if (side > 0.0f) {
              p[J::ArmR].z += 25.0f * e;
            } else {
              p[J::ArmL].z -= 25.0f * e;
            }
            Apply(root, p);
          }};
}

// A little hop: a crouch, a jump with the legs tucked and the arms flung out, a landing.
AnimationClip Hop() {
  return {kCharacterTurnBack, kHopLength, false, [](Transform& root, float t) {
            const float u = std::clamp(t / kHopLength, 0.0f, 1.0f);
            const float crouch = u < 0.2f ? std::sin(kPi * u / 0.2f) : 0.0f;
            const float air = u > 0.2f ? std::sin(kPi * (u - 0.2f) / 0.8f) : 0.0f;
            const Pose base = Base(AnimatorOf(root), t);
            Pose low = base;
            low.offset.y = -0.03f;
            low[J::LegL].x = low[J::LegR].x = -20.0f;
            low[J::KneeL].x = low[J::KneeR].x = 40.0f;
            low[J::Spine].x = 12.0f;
            Pose up = base;
            up.offset.y = 0.16f;
            up[J::LegL].x = up[J::LegR].x = -30.0f;
            up[J::KneeL].x = up[J::KneeR].x = 60.0f;
            up[J::ArmL] = {-20.0f, 0.0f, -60.0f};
            up[J::ArmR] = {-20.0f, 0.0f, 60.0f};
            up[J::ElbowL].x = up[J::ElbowR].x = -20.0f;
            up[J::Spine].x = -4.0f;
            up[J::Head].x = -10.0f;
            Apply(root, Mix(Mix(base, low, crouch), up, air));
          }};
}

// Both arms up in a cheer, held a moment, with a small bounce.
AnimationClip Take() {
  return {kCharacterTake, kTakeLength, false, [](Transform& root, float t) {
            const float u = std::clamp(t / kTakeLength, 0.0f, 1.0f);
            const float rise = glm::smoothstep(0.0f, 0.22f, u);
            const float fall = 1.0f - glm::smoothstep(0.65f, 1.0f, u);
            const float e = std::min(rise, fall);
            const Pose base = Base(AnimatorOf(root), t);
            Pose cheer = base;
            cheer.offset.y = base.offset.y + 0.03f * std::sin(kPi * u);
            cheer[J::ArmL] = {-165.0f, 0.0f, -22.0f};
            cheer[J::ArmR] = {-165.0f, 0.0f, 22.0f};
            cheer[J::ElbowL].x = cheer[J::ElbowR].x = -10.0f;
            cheer[J::Spine].x = base[J::Spine].x - 4.0f;
            cheer[J::Head].x = -12.0f;
            Apply(root, Mix(base, cheer, e));
          }};
}

std::shared_ptr<engine::AnimatorController> Build() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->AddBool("Run").AddTrigger("TurnBack").AddTrigger("TurnRight").AddTrigger("Turnleft");
  c->AddTrigger("TakeNecessary");
  c->AddState(kCharacterIdle, {kCharacterIdle, kCharacterIdleCycle, true,
                               [](Transform& root, float t) { Apply(root, Idle(t)); }});
  c->AddState(kCharacterRun, {kCharacterRun, kCharacterRunCycle, true,
                              [](Transform& root, float t) { Apply(root, Run(t)); }});
  c->AddState(kCharacterTurnLeft, Lean(kCharacterTurnLeft, 1.0f));
  c->AddState(kCharacterTurnRight, Lean(kCharacterTurnRight, -1.0f));
  c->AddState(kCharacterTurnBack, Hop());
  c->AddState(kCharacterTake, Take());
  c->defaultState = kCharacterIdle;

  const auto is = AnimatorCondition::Mode::If;
  const auto isNot = AnimatorCondition::Mode::IfNot;
  c->AddTransition({kCharacterIdle, kCharacterRun, {{"Run", is}}});
  c->AddTransition({kCharacterRun, kCharacterIdle, {{"Run", isNot}}});
  // A trigger plays its clip from whatever the character is doing, once, then goes back to
  // running or standing as the walker says.
  const std::array<std::pair<const char*, const char*>, 4> oneShots{{
      {"Turnleft", kCharacterTurnLeft},
      {"TurnRight", kCharacterTurnRight},
      {"TurnBack", kCharacterTurnBack},
      {"TakeNecessary", kCharacterTake},
  }};
  for (const auto& [trigger, state] : oneShots) {
    c->AddTransition({"", state, {{trigger, is}}});
    c->AddTransition({state, kCharacterRun, {{"Run", is}}, true, 1.0f});
    c->AddTransition({state, kCharacterIdle, {{"Run", isNot}}, true, 1.0f});
  }
  return c;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> CharacterAnimator() {
  static const std::shared_ptr<const engine::AnimatorController> controller = Build();
  return controller;
}

}  // namespace content
