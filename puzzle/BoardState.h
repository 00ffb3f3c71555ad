// The board's rules as a plain state: the type and fill matrices, the start, end and necessary
// cells and where each piece lies; the drop rule, drops and lifts, and what each one changes
// (lines to draw or delete, the cells the connection flood reaches in its order, the progress
// and the route). It knows no scene object: the board manager applies its answers to the
// objects, and the level tools ask it the same questions without a scene.
//
// Sections: building | pieces | evaluation | walking
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/Cell.h"
#include "puzzle/CellMatrix.h"
#include "puzzle/PlacementRules.h"

class BoardState {
 public:
  // One half-line of a cell's circuit, towards a neighbour: top = y + 1, down = y - 1,
  // right = x + 1, left = x - 1.
  enum class Side { top, down, left, right };
  struct Line {
    Cell cell;
    Side side;
    friend bool operator==(const Line&, const Line&) = default;
  };
  // Two covered neighbours joined: `from`'s line towards `to`, then `to`'s back. `to` lies
  // right of or above `from`.
  struct Link {
    Line from;
    Line to;
    friend bool operator==(const Link&, const Link&) = default;
  };
  // A piece cell [i, j] and the board cell under it.
  struct Covered {
    Cell piece;
    Cell board;
    friend bool operator==(const Covered&, const Covered&) = default;
  };
  using PieceId = std::int32_t;
  static constexpr PieceId noPiece = -1;

  // What the last drop or lift changed.
  struct Evaluation {
    std::vector<Link> drawnLines;    // after a drop: every joined pair, in scan order
    std::vector<Line> deletedLines;  // after a lift: lines towards an uncovered cell, scan order
    std::vector<Cell> connected;     // cells the connection flood switched on, in its order
    // Necessary cells reachable from the start or, on a board without any, the pieces
    // connected with the start.
    int progress = 0;
    std::vector<Cell> route;  // after a drop: the route to walk; empty when there is none
  };

  // The board's own fields.
  Cell boardSize;
  CellMatrix boardTypeMatrix;
  CellMatrix boardFillMatrix;  // 0 free; 1 at the start, the end and under every piece block
  Cell startPoint;
  Cell endPoint;
  std::vector<Cell> necessaryPoints;  // scan order: x ascending, then y

  // --- building ---
  // A new board from a type matrix: fill 1 only at the end and start, no pieces. A board
  // without a start or end cell (the home level has no start) keeps the one of the board
  // before it, as a board build always has.
  void Build(const CellMatrix& typeMatrix);
  // Empties the matrices (size 0 x 0); the pieces stay as they lie until lifted.
  void Reset();
  // A fresh fill holding only the start and end; the pieces still count as lying where they
  // were until each is lifted.
  void ClearFill();

  // --- pieces ---
  PieceId AddPiece(CellMatrix shape);
  std::int32_t PieceCount() const { return static_cast<std::int32_t>(pieces_.size()); }
  const CellMatrix& Shape(PieceId id) const;
  std::optional<Cell> AnchorOf(PieceId id) const;
  // The piece covering a board cell, or noPiece.
  PieceId PieceAt(Cell c) const;

  // The drop rule with the colour of each block (PlacementRules).
  PlacementRules::DropCheck CheckDrop(const CellMatrix& shape, Cell anchor) const;
  bool CanDrop(PieceId id, Cell anchor) const;
  // Writes the piece with its anchor on `anchor` (the drop rule is the caller's to ask; blocks
  // off the board are skipped). Returns the covered cells in the piece's order, i then j.
  std::vector<Covered> Place(PieceId id, Cell anchor);
  // Takes a lying piece out again; the cells it freed, in the piece's order. Nothing for a
  // piece that does not lie on the board.
  std::vector<Covered> Lift(PieceId id);

  // --- evaluation ---
  // Evaluates the last Place or Lift (nothing when neither happened since): a drop draws the
  // lines between covered neighbours, floods from the start and searches the route; a lift
  // deletes the lines towards uncovered cells, forgets which pieces were connected and floods
  // again. Both floods start over: only the start counts as connected.
  Evaluation Evaluate();

  // The connection flood from a cell: every covered neighbour not yet connected is switched on
  // (left, right, down, up), then the flood goes on from each, in that order. Returns the cells
  // switched on, in order. Reached pieces count as connected with the start.
  std::vector<Cell> Flood(Cell point);
  bool IsConnected(Cell c) const { return connected_.At(c) != 0; }
  bool IsConnectedWithStart(PieceId id) const;
  // Only the start counts as connected.
  void ResetConnections();

  int ProgressCount() const;
  std::vector<Cell> Route() const;
  std::vector<Link> DrawnLines() const;
  std::vector<Line> DeletedLines() const;

  // --- walking ---
  // The visiting order of the connection flood and the run glow: `enter` runs on arriving at
  // a cell; then each neighbour (left, right, down, up) that `take` accepts is noted, and the
  // walk goes on from each noted one in that order, all of it before the next. A stack of its
  // own keeps that order without the recursion's depth (a covered 100 x 100 board would go
  // 10,000 calls deep).
  template <class Enter, class Take>
  static void Walk(Cell point, Enter&& enter, Take&& take) {
    std::vector<Cell> pending{point};
    while (!pending.empty()) {
      const Cell p = pending.back();
      pending.pop_back();
      enter(p);
      const Cell around[4] = {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
      Cell taken[4];
      int count = 0;
      for (const Cell n : around) {
        if (take(n)) taken[count++] = n;
      }
      while (count > 0) pending.push_back(taken[--count]);
    }
  }

 private:
  struct Piece {
    CellMatrix shape;
    std::optional<Cell> anchor;  // while it lies on the board
    bool connectedWithStart = false;
  };
  enum class Change { none, drop, lift };

  Piece* Find(PieceId id);
  const Piece* Find(PieceId id) const;
  // Sizes the flood's and the owners' matrices to the fill, as a board laid out by hand needs.
  void FitToFill();

  std::vector<Piece> pieces_;
  CellMatrix owners_;     // the piece covering each cell, noPiece elsewhere
  CellMatrix connected_;  // the flood's visited set: 1 where a cell is connected with the start
  Change lastChange_ = Change::none;
};
