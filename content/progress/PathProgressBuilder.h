// Builds the path progress bar at the top of a world canvas and wires its component's parts.
#pragma once

namespace engine {
class Engine;
class GameObject;
class RectTransform;
}  // namespace engine

namespace content {

// "PathProgress" (the PathProgress with its alpha group, hidden until a level rises): the
// shadow "TopShadow", "LevelText", and the bar "PathProgressHolder" holding the grey
// "InnerHolder", the coloured "Mask", and the markers "StartPoint" and "EndPoint" (its fill
// "EndPoint/EndPointMask"). Points are "Point" and segments "Line" under both holders.
engine::GameObject& BuildPathProgress(engine::Engine& e, engine::RectTransform& canvas);

}  // namespace content
