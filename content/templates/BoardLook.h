// The shared look of the board, the pieces and the stair: one material per part and cell code,
// so that cells of one code batch, and the sizes the parts are built to.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

// Materials the world theme paints at Awake are white (the paint replaces their colour); the
// rest carry their own colour.
struct BoardLook {
  using MaterialPtr = std::shared_ptr<engine::Material>;

  // Board cells. Painted: bottoms and tops. Own colours: the obstacles and markers.
  MaterialPtr cellBottom, cellTop;            // standart
  MaterialPtr necessaryBottom, necessaryTop;  // necessary
  MaterialPtr obstacleBottom, obstacleTop;    // empty
  MaterialPtr blockedBottom, blockedTop;      // impassable
  MaterialPtr startBottom, startTop, endBottom, endTop;
  MaterialPtr socket;           // the hole under a start or end centre point (painted)
  MaterialPtr obstacleInset;    // the dark stone set into an empty cell's top
  MaterialPtr blockedInset;     // the darker plate set into an impassable cell's top
  MaterialPtr rock;             // the empty cell's boulder
  MaterialPtr spikes;           // the impassable cell's spikes
  MaterialPtr necessaryMarker;  // the gold ring inset in a necessary cell
  MaterialPtr gem;              // the collectible, unlit: its own gold in every world's light
  MaterialPtr gemGlaze;         // a thin lit glaze over it that shows its facets
  MaterialPtr gemGlint;         // the glints that come and go beside it
  MaterialPtr startRing;        // the start's ring
  MaterialPtr portalRing;       // the end's portal ring
  MaterialPtr portalGlow;       // the see-through disc inside the portal

  // Pieces and steps. Painted: tops and step bottoms. Own colour: the piece's body.
  MaterialPtr pieceBody, pieceTop, stepBottom, stepTop;

  // The circuit on top of a cell: lines, centre point and bridges are painted and tweened by
  // the line drawer (it makes each renderer its own copy when a tween needs one).
  MaterialPtr line;         // unlit white: the centre point and the half-lines
  MaterialPtr lineEdge;     // the dark edge under a half-line, never painted
  MaterialPtr bridge;       // painted with the top colour
  MaterialPtr energyPoint;  // unlit, see-through: its alpha fades out

  // A new set of materials; each call to a template list makes its own.
  static std::shared_ptr<const BoardLook> Create();

  // A 0xRRGGBB colour as RGBA floats.
  static constexpr glm::vec4 Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
  }

  // A child of `parent` drawing `mesh` with `material` at a local pose.
  static engine::GameObject& Part(engine::GameObject& parent, std::string name,
                                  std::shared_ptr<engine::Mesh> mesh, MaterialPtr material,
                                  const glm::vec3& position, const glm::vec3& scale = glm::vec3(1),
                                  const glm::vec3& euler = glm::vec3(0));
  // The two faces of a piece block or a stair step (0.9 across, 0.25 high, its top at the
  // origin): a body and the lighter top plate on it.
  struct Faces {
    engine::GameObject* bottom;
    engine::GameObject* top;
  };
  static Faces BlockFaces(engine::GameObject& root, MaterialPtr body, MaterialPtr top);
  // An empty child of `parent` at a local pose.
  static engine::GameObject& Node(engine::GameObject& parent, std::string name,
                                  const glm::vec3& position, const glm::vec3& euler = glm::vec3(0));

  // Heights, in world units from a cell's origin. Pieces, steps, the start and the end have
  // their walking surface at 0, where the character's feet are; a free cell's top lies one
  // block lower, so a dropped piece fills it up to the walking surface.
  static constexpr float kCellTopY = -0.25f;
  static constexpr float kCellBottomY = -0.6f;   // the underside of every cell
  static constexpr float kBlockSize = 0.9f;      // a block's and a step's width
  static constexpr float kCellSize = 0.96f;      // a cell's body, leaving a seam between cells
  static constexpr float kCellTopSize = 0.84f;   // a cell's top plate, inside a rim of its body
  static constexpr float kBlockTopSize = 0.76f;  // a block's or step's lighter top plate
};

}  // namespace content
