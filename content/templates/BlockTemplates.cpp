// Builds a piece's hole and solid block. Their colliders start at the in-air size; the piece
// switches them between its modes.
#include "content/templates/BlockTemplates.h"

#include <utility>

#include "content/templates/CircuitParts.h"
#include "engine/physics/BoxCollider.h"
#include "scene/Block.h"
#include "scene/LineDrawer.h"
#include "services/Config.h"

namespace content {
namespace {

// Returns two templates, "HoleBlock" and then "Block", whose builders give a root its Block
// component and trigger collider. The solid one also gets body and top faces, and circuit parts
// tied to a LineDrawer. Materials come from one shared look, either passed in or freshly created.
void AddCollider(engine::GameObject& root) {
  auto& box = root.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = Config::blockColliderOnAirSize;
}

}  // namespace

std::vector<engine::Template> BlockTemplates() { return BlockTemplates(BoardLook::Create()); }

std::vector<engine::Template> BlockTemplates(std::shared_ptr<const BoardLook> look) {
  std::vector<engine::Template> out;
  out.push_back({"HoleBlock", [](engine::GameObject& root) {
                   root.AddComponent<Block>();
                   AddCollider(root);
                 }});
  // The builder owns a share of the look, so the look lives as long as the template, even after
  // the caller drops its own.
  out.push_back({"Block", [look = std::move(look)](engine::GameObject& root) {
                   auto& block = root.AddComponent<Block>();
                   block.topObject =
                       BoardLook::BlockFaces(root, look->pieceBody, look->pieceTop).top;
                   AddCollider(root);
                   CircuitParts::Build(root, root.AddComponent<LineDrawer>(), *look,
                                       BoardLook::kBlockTopSize, false);
                 }});
  return out;
}

}  // namespace content
