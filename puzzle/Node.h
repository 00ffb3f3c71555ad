// One cell of a route-search grid: walkability, step penalty and the costs of the running search.
#pragma once

#include <cstdint>

namespace PathFind {

class Node {
 public:
  bool walkable = false;      // the cell's fill is not 0
  std::int32_t gridX = 0;     // cell x
  std::int32_t gridY = 0;     // cell y
  float penalty = 0.0f;       // the cell's fill value
  std::int32_t gCost = 0;     // best known cost from the search's start; 0 until set
  std::int32_t hCost = 0;     // estimate to the search's target; 0 until set
  Node* parent = nullptr;     // predecessor on the best known way; none until set

  // Summed in 64 bits so that a saturated gCost cannot wrap.
  std::int64_t fCost() const { return std::int64_t(gCost) + hCost; }

  // Bookkeeping of the running search (reset with the costs before each search).
  enum class State : std::uint8_t { Unseen, Open, Closed };
  State state = State::Unseen;
  std::uint32_t openOrder = 0;  // when the node entered the open list; decides remaining ties
  std::int32_t stepPenalty = 0;  // 10 x penalty truncated toward zero, saturated to 32 bits
};

}  // namespace PathFind
