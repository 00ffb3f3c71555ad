// Printing of board cells.
#include "puzzle/Cell.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, Cell cell) {
  return out << '(' << cell.x << ", " << cell.y << ')';
}
