// The board's rules as a plain state: building, pieces lying and lifted, and the evaluation
// after each change.
#include "puzzle/BoardState.h"

#include <utility>

#include "puzzle/BoardRoute.h"
#include "puzzle/BoardTypes.h"
#include "puzzle/PathCalculater.h"

// ---- building ----

void BoardState::Build(const CellMatrix& typeMatrix) {
  boardSize = typeMatrix.Size();
  boardTypeMatrix = typeMatrix;
  necessaryPoints.clear();
  // Scanning x outside and y inside gives necessaryPoints its order. If a code for start or end
  // occurs twice, the later cell in the scan wins.
  for (std::int32_t x = 0; x < boardSize.x; ++x) {
    for (std::int32_t y = 0; y < boardSize.y; ++y) {
      const std::int32_t code = typeMatrix(x, y);
      if (code == BoardTypes::end) {
        endPoint = {x, y};
      } else if (code == BoardTypes::necessary) {
        necessaryPoints.push_back({x, y});
      } else if (code == BoardTypes::start) {
        startPoint = {x, y};
      }
    }
  }
  // Needs the size, start and end found above. ResetConnections below takes its size from this
  // fill, so the fill has to be made first.
  boardFillMatrix = PlacementRules::EmptyFill(boardSize, startPoint, endPoint);
  pieces_.clear();
  owners_ = CellMatrix(boardSize.x, boardSize.y, noPiece);
  ResetConnections();
  // Drops any change still waiting from the board before, so an Evaluate straight after a build
  // returns an empty result.
  lastChange_ = Change::none;
}

void BoardState::Reset() {
  boardTypeMatrix = CellMatrix();
  boardFillMatrix = CellMatrix();
  boardSize = {0, 0};
}

// owners_ is left alone, so PieceAt keeps naming a piece on cells whose fill is now 0.
void BoardState::ClearFill() {
  boardFillMatrix = PlacementRules::EmptyFill(boardSize, startPoint, endPoint);
}

// ---- pieces ----

BoardState::PieceId BoardState::AddPiece(CellMatrix shape) {
  // The id is the index in pieces_. Pieces are removed only by Build, so an id holds until then,
  // and numbering restarts at 0.
  pieces_.push_back({std::move(shape), std::nullopt, false});
  return static_cast<PieceId>(pieces_.size() - 1);
}

// Gives null for noPiece and unknown ids, which lets callers pass an owner straight in. The
// pointer goes into the vector, so it must not be kept across AddPiece.
BoardState::Piece* BoardState::Find(PieceId id) {
  return id >= 0 && id < PieceCount() ? &pieces_[std::size_t(id)] : nullptr;
}

const BoardState::Piece* BoardState::Find(PieceId id) const {
  return id >= 0 && id < PieceCount() ? &pieces_[std::size_t(id)] : nullptr;
}

const CellMatrix& BoardState::Shape(PieceId id) const {
  // The function returns a reference, so an unknown id needs an empty matrix that outlives the
  // call.
  static const CellMatrix none;
  const Piece* piece = Find(id);
  return piece ? piece->shape : none;
}

std::optional<Cell> BoardState::AnchorOf(PieceId id) const {
  const Piece* piece = Find(id);
  return piece ? piece->anchor : std::nullopt;
}

BoardState::PieceId BoardState::PieceAt(Cell c) const { return owners_.At(c, noPiece); }

PlacementRules::DropCheck BoardState::CheckDrop(const CellMatrix& shape, Cell anchor) const {
  return PlacementRules::CheckDrop(shape, anchor, boardTypeMatrix, boardFillMatrix);
}

// A piece that already lies on the board is refused until it is lifted.
bool BoardState::CanDrop(PieceId id, Cell anchor) const {
  const Piece* piece = Find(id);
  return piece && !piece->anchor && CheckDrop(piece->shape, anchor).possible;
}

std::vector<BoardState::Covered> BoardState::Place(PieceId id, Cell anchor) {
  std::vector<Covered> covered;
  Piece* piece = Find(id);
  if (!piece) return covered;
  // owners_ is indexed unchecked below, so it must first match the fill's size.
  FitToFill();
  for (std::int32_t i = 0; i < piece->shape.Width(); ++i) {
    for (std::int32_t j = 0; j < piece->shape.Height(); ++j) {
      const std::int32_t code = piece->shape(i, j);
      const Cell c = anchor + Cell{i, j};
      // For example, a 2 x 1 piece anchored at (4, 0) on a board 5 wide covers (4, 0); its second
      // block would land on (5, 0) and is skipped.
      if (code < 1 || !boardFillMatrix.Contains(c)) continue;
      boardFillMatrix[c] = code;
      owners_[c] = id;
      covered.push_back({{i, j}, c});
    }
  }
  piece->anchor = anchor;
  lastChange_ = Change::drop;
  return covered;
}

std::vector<BoardState::Covered> BoardState::Lift(PieceId id) {
  std::vector<Covered> freed;
  Piece* piece = Find(id);
  if (!piece || !piece->anchor) return freed;
  FitToFill();
  const Cell anchor = *piece->anchor;
  for (std::int32_t i = 0; i < piece->shape.Width(); ++i) {
    for (std::int32_t j = 0; j < piece->shape.Height(); ++j) {
      const Cell c = anchor + Cell{i, j};
      if (piece->shape(i, j) < 1 || !boardFillMatrix.Contains(c)) continue;
      boardFillMatrix[c] = 0;
      // A later Place may have written its own id here, and that entry is kept.
      if (owners_[c] == id) owners_[c] = noPiece;
      freed.push_back({{i, j}, c});
    }
  }
  piece->anchor.reset();
  lastChange_ = Change::lift;
  return freed;
}

// ---- evaluation ----

BoardState::Evaluation BoardState::Evaluate() {
  Evaluation result;
  // Taking the change out means each one is evaluated once. Only the latest is remembered: a lift
  // followed by a drop is evaluated as a drop.
  const Change change = std::exchange(lastChange_, Change::none);
  if (change == Change::none) return result;
  if (change == Change::drop) {
    result.drawnLines = DrawnLines();
  } else {
    result.deletedLines = DeletedLines();
    // Must come before the flood, which only ever sets these flags.
    for (Piece& piece : pieces_) piece.connectedWithStart = false;
  }
  // Flood passes over cells already marked, so without this the result would list only newly
  // joined cells.
  ResetConnections();
  result.connected = Flood(startPoint);
  // Runs after the flood because, without necessary cells, it counts the flags the flood has just
  // set.
  result.progress = ProgressCount();
  // A lift only takes cells away, so it never completes a route.
  if (change == Change::drop) result.route = Route();
  return result;
}

void BoardState::FitToFill() {
  if (owners_.Size() != boardFillMatrix.Size()) {
    owners_ = CellMatrix(boardFillMatrix.Width(), boardFillMatrix.Height(), noPiece);
  }
  // Only a size mismatch resets the marks; otherwise repeated Flood calls would lose what earlier
  // ones reached.
  if (connected_.Size() != boardFillMatrix.Size()) ResetConnections();
}

void BoardState::ResetConnections() {
  connected_ = CellMatrix(boardFillMatrix.Width(), boardFillMatrix.Height(), 0);
  // The character's entry is part of every route: the start is connected from the first.
  if (connected_.Contains(startPoint)) connected_[startPoint] = 1;
}

std::vector<Cell> BoardState::Flood(Cell point) {
  FitToFill();
  std::vector<Cell> reached;
  Walk(
      point, [](Cell) {},
      [this, &reached](Cell n) {
        if (!boardFillMatrix.Contains(n) || boardFillMatrix[n] != 1 || connected_[n] != 0) {
          return false;
        }
        // Marking on acceptance keeps a cell from being listed twice. With (0, 0) as start and (1,
        // 0), (2, 0), (0, 1) covered, the order is (1, 0), (0, 1), (2, 0): both neighbours first,
        // then on from the right one.
        connected_[n] = 1;
        if (Piece* piece = Find(owners_[n])) piece->connectedWithStart = true;
        reached.push_back(n);
        return true;
      });
  return reached;
}

bool BoardState::IsConnectedWithStart(PieceId id) const {
  const Piece* piece = Find(id);
  return piece && piece->connectedWithStart;
}

int BoardState::ProgressCount() const {
  int count = 0;
  if (necessaryPoints.empty()) {
    for (const Piece& piece : pieces_) count += piece.connectedWithStart ? 1 : 0;
    return count;
  }
  for (const Cell necessary : necessaryPoints) {
    // Searches the fill itself and does not use the flood's marks.
    if (!PathCalculater::AvailablePath(startPoint, necessary, boardFillMatrix).empty()) ++count;
  }
  return count;
}

std::vector<Cell> BoardState::Route() const {
  return BoardRoute::availablePath(startPoint, endPoint, boardFillMatrix, necessaryPoints);
}

std::vector<BoardState::Link> BoardState::DrawnLines() const {
  std::vector<Link> links;
  const std::int32_t w = boardFillMatrix.Width();
  const std::int32_t h = boardFillMatrix.Height();
  for (std::int32_t x = 0; x < w; ++x) {
    for (std::int32_t y = 0; y < h; ++y) {
      // Looking only right and up finds each pair once: (0, 0), (1, 0), (1, 1) covered gives two
      // links.
      if (boardFillMatrix(x, y) != 1) continue;
      if (x + 1 < w && boardFillMatrix(x + 1, y) == 1) {
        links.push_back({{{x, y}, Side::right}, {{x + 1, y}, Side::left}});
      }
      if (y + 1 < h && boardFillMatrix(x, y + 1) == 1) {
        links.push_back({{{x, y}, Side::top}, {{x, y + 1}, Side::down}});
      }
    }
  }
  return links;
}

std::vector<BoardState::Line> BoardState::DeletedLines() const {
  std::vector<Line> lines;
  const std::int32_t w = boardFillMatrix.Width();
  const std::int32_t h = boardFillMatrix.Height();
  for (std::int32_t x = 0; x < w; ++x) {
    for (std::int32_t y = 0; y < h; ++y) {
      // A line belongs to the covered cell of a pair, whichever side it is on. With only (1, 0)
      // covered on a 3 x 1 board, the result is its left line, then its right. The board's edge
      // gives none.
      const std::int32_t here = boardFillMatrix(x, y);
      if (x + 1 < w) {
        const std::int32_t right = boardFillMatrix(x + 1, y);
        if (here != 0 && right == 0) {
          lines.push_back({{x, y}, Side::right});
        } else if (here == 0 && right != 0) {
          lines.push_back({{x + 1, y}, Side::left});
        }
      }
      if (y + 1 < h) {
        const std::int32_t top = boardFillMatrix(x, y + 1);
        if (here != 0 && top == 0) {
          lines.push_back({{x, y}, Side::top});
        } else if (here == 0 && top != 0) {
          lines.push_back({{x, y + 1}, Side::down});
        }
      }
    }
  }
  return lines;
}
