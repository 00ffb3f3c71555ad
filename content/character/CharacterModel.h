// The character's body: a low-poly rig of primitives under "Model" and the clothes attachment
// points under "Customizer", with the joint names its animation clips pose.
#pragma once

#include <array>
#include <cstddef>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The rig's joints. Each is an empty pivot (never scaled) whose meshes hang below it, so a
// clip turns a joint and the limb follows.
enum class CharacterJoint : int {
  Model,  // the rig's own root, under the character's root: bob and lean
  Hips,
  Spine,
  Head,
  ArmL,
  ElbowL,
  ArmR,
  ElbowR,
  LegL,
  KneeL,
  LegR,
  KneeR,
};
inline constexpr std::size_t kCharacterJointCount = 12;

// A joint's path below the character's root ("Model/Hips/Spine/Head").
const char* CharacterJointPath(CharacterJoint joint);

// The joints of one character, found by path; a missing joint is null.
using CharacterJoints = std::array<engine::Transform*, kCharacterJointCount>;
CharacterJoints FindCharacterJoints(const engine::Transform& root);

// The clothes slots in the customizer's order; each names an attachment point under
// "Customizer". Two-sided slots have "Left"/"Right" points (and the clothes' sleeves and legs
// "ArmL", "ElbowL", ...) below them.
inline constexpr std::array<const char*, 10> kCustomizerSlots{
    "UpperBody", "LowerBody", "Foot",  "Hand", "Vest",
    "BackPack",  "Hair",      "Head", "HeadAttachment", "Mask"};

// Builds the body under `root` (facing +Z, feet at the root's origin, about 0.9 tall): the
// "Model" rig and the "Customizer" object with its attachment points. Returns the
// "Customizer" object.
engine::GameObject& BuildCharacterModel(engine::GameObject& root);

// Moves every attachment point onto the joint it rides on. The clips call it after posing,
// so clothes worn later follow the limbs.
void PoseCharacterAttachments(const engine::Transform& root);

}  // namespace content
