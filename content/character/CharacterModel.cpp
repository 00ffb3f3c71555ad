// Builds the character's body from primitives and keeps the clothes attachment points on the
// joints they ride on.
#include "content/character/CharacterModel.h"

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/Hex.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Material;
using engine::Transform;

// The array is indexed by the numeric value of CharacterJoint, so its order must follow that enum
// entry for entry. Each path starts below the character's root and repeats the names the builders
// pass to Joint, so renaming a joint means changing both places; otherwise the lookup no longer
// finds it and the pose code skips that joint.
constexpr std::array<const char*, kCharacterJointCount> kJointPaths{
    "Model",
    "Model/Hips",
    "Model/Hips/Spine",
    "Model/Hips/Spine/Head",
    "Model/Hips/Spine/ArmL",
    "Model/Hips/Spine/ArmL/ElbowL",
    "Model/Hips/Spine/ArmR",
    "Model/Hips/Spine/ArmR/ElbowR",
    "Model/Hips/LegL",
    "Model/Hips/LegL/KneeL",
    "Model/Hips/LegR",
    "Model/Hips/LegR/KneeR",
};

// One material per colour, shared by every character so their parts batch.
struct Palette {
  std::shared_ptr<Material> skin = Material::Create("CharacterSkin", Hex(0xF7CBA8));
  std::shared_ptr<Material> shirt = Material::Create("CharacterShirt", Hex(0xF07A5F));
  std::shared_ptr<Material> shorts = Material::Create("CharacterShorts", Hex(0x3F5F8F));
  std::shared_ptr<Material> shoes = Material::Create("CharacterShoes", Hex(0xF6F2E8));
  std::shared_ptr<Material> soles = Material::Create("CharacterSoles", Hex(0x8A6A58));
  std::shared_ptr<Material> hair = Material::Create("CharacterHair", Hex(0x6B4430));
  std::shared_ptr<Material> eyes = Material::Create("CharacterEyes", Hex(0x2A2333));
  // Unlit, so the eyes' sparkle and the blush read in shadow too.
  std::shared_ptr<Material> sparkle =
      Material::Create("CharacterSparkle", Hex(0xFFFFFF), engine::RenderMode::Opaque, false);
  std::shared_ptr<Material> blush = Material::Create("CharacterBlush", Hex(0xF4A3A0));
};
// The function-local static creates the materials on the first call and returns the same set
// afterwards, which is what makes the sharing work across characters.
const Palette& Colours() {
  static const Palette palette;
  return palette;
}

// An empty pivot: joints are never scaled, so children keep their shapes when it turns.
GameObject& Joint(const char* name, GameObject& parent, glm::vec3 position) {
  GameObject& joint = parent.engine().CreateGameObject(name, &parent.transform());
  joint.transform().SetLocalPosition(position);
  return joint;
}

// Position, rotation and scale are all local to the parent joint. The scale goes on this leaf
// object, so stretching a shape never distorts the joints or parts further down the limb.
GameObject& Part(const char* name, GameObject& parent, std::shared_ptr<engine::Mesh> mesh,
                 const std::shared_ptr<Material>& material, glm::vec3 position, glm::vec3 scale,
                 glm::vec3 euler = glm::vec3(0.0f)) {
  GameObject& part = parent.engine().CreateGameObject(name, &parent.transform());
  part.transform().SetLocalPosition(position);
  part.transform().SetLocalEulerAngles(euler);
  part.transform().SetLocalScale(scale);
  part.AddComponent<engine::MeshRenderer>(std::move(mesh), material);
  return part;
}

// Small face details cast no shadow: a shadow that small only speckles the face.
void Unshadowed(GameObject& part) {
  if (auto* r = part.GetComponent<engine::MeshRenderer>()) r->castShadows = false;
}

// Positions below are in the head joint's space, with the face towards +z: eyes, cheeks and mouth
// sit at positive z, while the back hair sits at negative z.
void BuildHead(GameObject& spine) {
  const Palette& c = Colours();
  auto sphere = engine::Primitives::Sphere();
  GameObject& head = Joint("Head", spine, {0.0f, 0.25f, 0.0f});
  Part("Skull", head, sphere, c.skin, {0.0f, 0.14f, 0.0f}, {0.31f, 0.29f, 0.29f});
  Part("Hair", head, sphere, c.hair, {0.0f, 0.2f, -0.025f}, {0.33f, 0.22f, 0.3f});
  Part("HairBack", head, sphere, c.hair, {0.0f, 0.12f, -0.05f}, {0.3f, 0.24f, 0.23f});
  Part("Fringe", head, sphere, c.hair, {0.04f, 0.235f, 0.09f}, {0.2f, 0.08f, 0.12f},
       {0.0f, 0.0f, -12.0f});
  // Runs twice, with side -1 for the left (negative x) and 1 for the right, so the eyes land at x
  // -0.06 and 0.06.
  for (int side = -1; side <= 1; side += 2) {
    const float x = 0.06f * static_cast<float>(side);
    const std::string suffix = side < 0 ? "L" : "R";
    Unshadowed(Part(("Eye" + suffix).c_str(), head, sphere, c.eyes, {x, 0.145f, 0.127f},
                  {0.05f, 0.068f, 0.03f}));
    // The 0.01 shift is not multiplied by side, so both highlights sit towards +x (at -0.05 and
    // 0.07) as if lit from one direction, instead of mirroring each other.
    Unshadowed(Part(("EyeSparkle" + suffix).c_str(), head, sphere, c.sparkle,
                  {x + 0.01f, 0.16f, 0.141f}, {0.018f, 0.02f, 0.01f}));
    Unshadowed(Part(("Cheek" + suffix).c_str(), head, sphere, c.blush,
                  {0.098f * static_cast<float>(side), 0.105f, 0.112f}, {0.05f, 0.028f, 0.025f},
                  {0.0f, 40.0f * static_cast<float>(side), 0.0f}));
  }
  Unshadowed(Part("Mouth", head, sphere, c.eyes, {0.0f, 0.095f, 0.138f}, {0.035f, 0.014f, 0.01f}));
}

// Side is -1 for left and 1 for right; it mirrors the shoulder's x and picks the joint names that
// kJointPaths expects. The elbow is a child of the arm, so turning the shoulder carries the
// forearm and hand along. Unrotated, the hand's centre hangs level with the spine joint: 0.2 -
// 0.105 - 0.095 = 0.
void BuildArm(GameObject& spine, int side) {
  const Palette& c = Colours();
  const float s = static_cast<float>(side);
  const bool left = side < 0;
  auto capsule = engine::Primitives::Capsule(16, 6);
  GameObject& arm = Joint(left ? "ArmL" : "ArmR", spine, {0.145f * s, 0.2f, 0.0f});
  Part("UpperArm", arm, capsule, c.shirt, {0.0f, -0.05f, 0.0f}, {0.075f, 0.065f, 0.075f});
  GameObject& elbow = Joint(left ? "ElbowL" : "ElbowR", arm, {0.0f, -0.105f, 0.0f});
  Part("Forearm", elbow, capsule, c.skin, {0.0f, -0.04f, 0.0f}, {0.06f, 0.05f, 0.06f});
  Part("Hand", elbow, engine::Primitives::Sphere(), c.skin, {0.0f, -0.095f, 0.0f},
       glm::vec3(0.075f));
}

// Side works as in BuildArm. The heights add up from the hips joint at 0.34: the leg pivot is at
// 0.31, the knee at 0.17 and the sole's centre at 0.007 above the root. Changing one length
// without the others lifts the feet off the ground or sinks them into it.
void BuildLeg(GameObject& hips, int side) {
  const Palette& c = Colours();
  const float s = static_cast<float>(side);
  const bool left = side < 0;
  auto capsule = engine::Primitives::Capsule(16, 6);
  GameObject& leg = Joint(left ? "LegL" : "LegR", hips, {0.065f * s, -0.03f, 0.0f});
  Part("Thigh", leg, capsule, c.shorts, {0.0f, -0.06f, 0.0f}, {0.095f, 0.075f, 0.095f});
  GameObject& knee = Joint(left ? "KneeL" : "KneeR", leg, {0.0f, -0.14f, 0.0f});
  Part("Shin", knee, capsule, c.skin, {0.0f, -0.06f, 0.0f}, {0.065f, 0.06f, 0.065f});
  auto shoe = engine::Primitives::BevelledCube(0.3f, 3);
  Part("Shoe", knee, shoe, c.shoes, {0.0f, -0.135f, 0.03f}, {0.095f, 0.06f, 0.155f});
  Part("Sole", knee, shoe, c.soles, {0.0f, -0.163f, 0.03f}, {0.1f, 0.018f, 0.16f});
}

// Where each attachment point rides: its path under "Customizer", the joint and the point in
// the joint's space. Parents come before their children.
struct Attachment {
  const char* path;
  CharacterJoint joint;
  glm::vec3 offset;
};
// Parents come first because PoseCharacterAttachments places points in world space in this order;
// moving a parent after its child would drag the child off its joint. The array size must equal
// the number of rows: a spare row would have a null path, which BuildCharacterModel turns into a
// std::string. The Foot and Hand children repeat the offsets of the Shoe and Hand parts, so move
// them together.
const std::array<Attachment, 22>& Attachments() {
  static const std::array<Attachment, 22> table{{
      {"UpperBody", CharacterJoint::Spine, {0.0f, 0.11f, 0.0f}},
      {"UpperBody/ArmL", CharacterJoint::ArmL, {0.0f, -0.05f, 0.0f}},
      {"UpperBody/ArmR", CharacterJoint::ArmR, {0.0f, -0.05f, 0.0f}},
      {"UpperBody/ElbowL", CharacterJoint::ElbowL, {0.0f, -0.04f, 0.0f}},
      {"UpperBody/ElbowR", CharacterJoint::ElbowR, {0.0f, -0.04f, 0.0f}},
      {"LowerBody", CharacterJoint::Hips, {0.0f, 0.0f, 0.0f}},
      {"LowerBody/LegL", CharacterJoint::LegL, {0.0f, -0.06f, 0.0f}},
      {"LowerBody/LegR", CharacterJoint::LegR, {0.0f, -0.06f, 0.0f}},
      {"LowerBody/KneeL", CharacterJoint::KneeL, {0.0f, -0.06f, 0.0f}},
      {"LowerBody/KneeR", CharacterJoint::KneeR, {0.0f, -0.06f, 0.0f}},
      {"Foot", CharacterJoint::Model, {0.0f, 0.0f, 0.0f}},
      {"Foot/Left", CharacterJoint::KneeL, {0.0f, -0.135f, 0.03f}},
      {"Foot/Right", CharacterJoint::KneeR, {0.0f, -0.135f, 0.03f}},
      {"Hand", CharacterJoint::Model, {0.0f, 0.0f, 0.0f}},
      {"Hand/Left", CharacterJoint::ElbowL, {0.0f, -0.095f, 0.0f}},
      {"Hand/Right", CharacterJoint::ElbowR, {0.0f, -0.095f, 0.0f}},
      {"Vest", CharacterJoint::Spine, {0.0f, 0.11f, 0.0f}},
      {"BackPack", CharacterJoint::Spine, {0.0f, 0.12f, -0.09f}},
      {"Hair", CharacterJoint::Head, {0.0f, 0.14f, 0.0f}},
      {"Head", CharacterJoint::Head, {0.0f, 0.285f, 0.0f}},
      {"HeadAttachment", CharacterJoint::Head, {0.0f, 0.28f, 0.0f}},
      {"Mask", CharacterJoint::Head, {0.0f, 0.145f, 0.145f}},
  }};
  return table;
}

}  // namespace

// The value is used as an index without a range check, so it must be a real joint, not a count or
// an out-of-range cast.
const char* CharacterJointPath(CharacterJoint joint) {
  return kJointPaths[static_cast<std::size_t>(joint)];
}

// Results are in CharacterJoint order. An entry can be null when the rig lacks that joint, so
// callers test each one before use. The paths are searched again on every call.
CharacterJoints FindCharacterJoints(const engine::Transform& root) {
  CharacterJoints joints{};
  for (std::size_t i = 0; i < kCharacterJointCount; ++i) joints[i] = root.Find(kJointPaths[i]);
  return joints;
}

// Builds the joints from the hips outwards, since each one needs its parent to exist, then the
// attachment points, and returns the "Customizer" object that holds them.
GameObject& BuildCharacterModel(GameObject& root) {
  const Palette& c = Colours();
  GameObject& model = Joint("Model", root, glm::vec3(0.0f));
  GameObject& hips = Joint("Hips", model, {0.0f, 0.34f, 0.0f});
  Part("Pelvis", hips, engine::Primitives::BevelledCube(0.3f, 3), c.shorts, {0.0f, -0.005f, 0.0f},
       {0.235f, 0.12f, 0.165f});
  BuildLeg(hips, -1);
  BuildLeg(hips, 1);
  GameObject& spine = Joint("Spine", hips, {0.0f, 0.045f, 0.0f});
  Part("Torso", spine, engine::Primitives::BevelledCube(0.32f, 4), c.shirt, {0.0f, 0.1f, 0.0f},
       {0.25f, 0.23f, 0.18f});
  BuildArm(spine, -1);
  BuildArm(spine, 1);
  BuildHead(spine);

  GameObject& customizer = root.engine().CreateGameObject("Customizer", &root.transform());
  for (const char* slot : kCustomizerSlots) {
    root.engine().CreateGameObject(slot, &customizer.transform());
  }
  // Adds the second-level points. For "UpperBody/ArmL" the slash is at index 9, giving slot
  // "UpperBody" and child "ArmL".
  for (const Attachment& a : Attachments()) {
    const std::string path = a.path;
    const auto slash = path.find('/');
    if (slash == std::string::npos) continue;  // the slots themselves exist already
    Transform* slot = customizer.transform().Find(path.substr(0, slash));
    // Skips rows whose slot is not in kCustomizerSlots, and avoids adding a second child of the
    // same name.
    if (slot && !slot->Find(path.substr(slash + 1))) {
      root.engine().CreateGameObject(path.substr(slash + 1), slot);
    }
  }
  // Needs both the joints and the points in place, so it comes last; it lines the points up before
  // any clip has played.
  PoseCharacterAttachments(root.transform());
  return customizer;
}

// The points hang under "Customizer", not under the joints, so they do not follow the rig by
// themselves. Call this after the joints have been moved, as the animation clips do at the end of
// each pose.
void PoseCharacterAttachments(const engine::Transform& root) {
  const Transform* customizer = root.Find("Customizer");
  if (!customizer) return;
  const CharacterJoints joints = FindCharacterJoints(root);
  for (const Attachment& a : Attachments()) {
    Transform* point = customizer->Find(a.path);
    const Transform* joint = joints[static_cast<std::size_t>(a.joint)];
    // A missing point or joint leaves only that row unposed; the rest still update.
    if (!point || !joint) continue;
    // World position and rotation are set because the point and its joint have different parents.
    // Scale is left alone.
    point->SetPosition(joint->TransformPoint(a.offset));
    point->SetRotation(joint->rotation());
  }
}

}  // namespace content
