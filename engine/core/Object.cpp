// The slot table behind Ref: generations per slot and a free list for reuse.
#include "engine/core/Object.h"

namespace engine {
namespace {

struct SlotTable {
  std::vector<std::uint32_t> generations{0};  // slot 0 is never used, so an empty Ref fails
  std::vector<std::uint32_t> freeSlots;
  std::size_t live = 0;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& t = Table();
  if (!t.freeSlots.empty()) {
    slot_ = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    slot_ = static_cast<std::uint32_t>(t.generations.size());
    t.generations.push_back(1);
    generations_ = t.generations.data();
    generationCount_ = t.generations.size();
  }
  generation_ = t.generations[slot_];
  ++t.live;
}

Object::~Object() {
  SlotTable& t = Table();
  ++t.generations[slot_];
  t.freeSlots.push_back(slot_);
  --t.live;
}

std::size_t Object::LiveCount() { return Table().live; }

}  // namespace engine
