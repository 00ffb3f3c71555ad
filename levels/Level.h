// One converted level: its board codes, its pieces by key and the anchors of its solution.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "puzzle/Cell.h"
#include "puzzle/CellMatrix.h"

struct Level {
  std::int32_t levelID = 0;   // play index within its world; 0 for the home level
  std::int32_t remoteID = 0;  // the record's "i"; 0 for the home level
  CellMatrix boardTypes;      // [w, h] of BoardTypes codes
  std::map<std::int32_t, CellMatrix> blockGroups;  // piece key 0, 1, ... to its BlockTypes matrix
  std::vector<Cell> paths;    // solution anchor of each piece, in key order; none for the home level
};
