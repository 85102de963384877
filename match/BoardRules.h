// The board's rules as plain functions, testable without a renderer.
#pragma once

#include <array>
#include <optional>

#include "math/Vec2.h"

namespace BoardRules {

constexpr int kSize = 7;
constexpr float kTouchRadius = 40;      ///< half a bead: a touch this close hits a bead
constexpr float kMaxDragReach = 120;    ///< three half-beads: farther drags are ignored
constexpr float kMinDragStep = 10;      ///< drags closer than this to the last one are ignored
constexpr int kConnectSoundCount = 14;  ///< connect sounds 0..13, then the index wraps

struct Cell {
    int x = 0, y = 0;
    bool operator==(const Cell&) const = default;
};

/// Origin point: the centre of cell (3, 3) for a design screen of the given size.
engine::Vec2 boardOrigin(float designWidth, float designHeight);
/// Centre of cell (x, y) in scene space.
engine::Vec2 cellCenter(engine::Vec2 origin, float beadSize, int x, int y);

/// The neighbour step for a drag direction in degrees (any value; brought into 0..360).
Cell stepForAngle(float degrees);

/// Segment direction index 0..3 (horizontal, vertical, diagonal_1, diagonal_2) for a step
/// between neighbouring cells; nothing for a step that is not one.
std::optional<int> segmentDirection(Cell from, Cell to);

/// Colour grid for the no-move test: colour 0..5, -1 for an empty cell.
using ColourGrid = std::array<std::array<int, kSize>, kSize>; // [x][y]

/// True when some cell has two same-colour neighbours, or one that has another of its own.
bool hasMove(const ColourGrid& grid);

/// The connect sound index for a chain that has `length` beads before the new one joins.
inline int connectSoundIndex(int length) { return length % kConnectSoundCount; }

/// The fixed first board shown while the gameplay tutorial has not been seen, [x][y].
const ColourGrid& tutorialLayout();

/// A source of random numbers (lrand48 in the game; a fixed sequence in tests).
using RandomDraw = long (*)();

/// Special kinds that stand on the grid: 1 area bomb, 2 colour remover, 3 column bomb,
/// 4 row bomb, 5 two-colour token, 6 one-colour token; 7 happy time is never placed.
enum SpecialKind { kAreaBomb = 1, kColourRemover, kColumnBomb, kRowBomb, kTwoToken, kOneToken, kHappyTime };

/// The board a token rebuilds: every cell colour `a` for the one-colour token (kind 6); for the
/// two-colour token (kind 5) colour `a` in the even columns and `b` in the odd ones.
ColourGrid tokenLayout(int kind, int a, int b);

} // namespace BoardRules
