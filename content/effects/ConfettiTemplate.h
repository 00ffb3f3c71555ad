// The celebration confetti and the kept object of the manager that shows it.
#pragma once

#include "engine/core/Engine.h"

namespace content {

// "Confetti": four colours from five spots along the top of the view, in two bursts 0.4 s
// apart, fluttering down through the top half of the screen. Shown by activating it.
engine::Template ConfettiTemplate();

// Makes the "ConfettiManager" object (kept across scene loads) with the confetti below it
// wired as its effect. A second call makes a duplicate that destroys itself, so calling it
// per scene is safe; the kept object is returned either way.
engine::GameObject& BuildConfettiManager(engine::Engine& e);

}  // namespace content
