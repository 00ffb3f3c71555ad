// The character's animation controller: idle breath, the run cycle, leans into turns, the
// turn-back hop and the arms-up take, switched by the walker's "Run" and its triggers.
#pragma once

#include <memory>

#include "engine/render/AnimatorController.h"

namespace content {

// State names of the controller.
inline constexpr const char* kCharacterIdle = "Idle";
inline constexpr const char* kCharacterRun = "Run";
inline constexpr const char* kCharacterTurnLeft = "TurnLeft";
inline constexpr const char* kCharacterTurnRight = "TurnRight";
inline constexpr const char* kCharacterTurnBack = "TurnBack";
inline constexpr const char* kCharacterTake = "TakeNecessary";

inline constexpr float kCharacterRunCycle = 0.6f;   // s per two strides
inline constexpr float kCharacterIdleCycle = 2.0f;  // s per breath

// The one controller every character shares. Its clips pose the rig below the character's
// root (content/character/CharacterModel.h) and never the root itself, which the walk moves.
std::shared_ptr<const engine::AnimatorController> CharacterAnimator();

}  // namespace content
