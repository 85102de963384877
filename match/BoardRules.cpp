/*
 * Stateless rules of the board: where cells lie, how angles and neighbouring cells become
 * directions, whether a chain is still possible, and the fixed fillings. Grids are indexed
 * g[x][y], column first, and negative cells match nothing.
 */
#include "match/BoardRules.h"

#include <cmath>
#include <cstdlib>

namespace BoardRules {

engine::Vec2 boardOrigin(float designWidth, float designHeight) {
    return {0.5f * designWidth, 0.39375f * designHeight + 4};
}

engine::Vec2 cellCenter(engine::Vec2 origin, float beadSize, int x, int y) {
    return {origin.x + float(x - 3) * beadSize, origin.y + float(y - 3) * beadSize};
}

Cell stepForAngle(float degrees) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below, a step of {0, -1}.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 22 && a < 68) return {1, 1};
    if (a >= 68 && a < 112) return {0, 1};
    if (a >= 112 && a < 158) return {-1, 1};
    if (a >= 158 && a < 202) return {-1, 0};
    if (a >= 202 && a < 248) return {-1, -1};
    if (a >= 248 && a < 292) return {0, -1};
    if (a >= 292 && a < 338) return {1, -1};
    // What remains is the sector across the wrap, from 338 up to 360 and from 0 up to 22.
    return {1, 0};
}

std::optional<int> segmentDirection(Cell from, Cell to) {
    int dx = to.x - from.x, dy = to.y - from.y;
    if (std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0)) return std::nullopt;
    if (dx == 0) return 1;
    if (dy == 0) return 0;
    // Both ways along a line give the same value: {1, 1} and {-1, -1} are 3, {1, -1} and {-1, 1}
    // are 2.
    return dx == dy ? 3 : 2;
}

namespace {
bool inside(int x, int y) { return x >= 0 && x < kSize && y >= 0 && y < kSize; }

/// Same-colour neighbours of (x, y) among the eight around it, skipping `exclude`.
int sameNeighbours(const ColourGrid& g, int x, int y, Cell exclude, Cell* first) {
    int n = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            int nx = x + dx, ny = y + dy;
            if ((dx == 0 && dy == 0) || !inside(nx, ny) || Cell{nx, ny} == exclude) continue;
            if (g[nx][ny] < 0 || g[nx][ny] != g[x][y]) continue;
            if (n == 0 && first) *first = {nx, ny};
            ++n;
        }
    return n;
}
} // namespace

bool hasMove(const ColourGrid& g) {
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
            if (g[x][y] < 0) continue;
            Cell n;
            // A move needs three linked beads of one colour: this cell between two others, or at
            // the end with its only neighbour leading on. {-1, -1} lies off the board and excludes
            // nothing; the second search excludes {x, y} so the pair does not count itself.
            int count = sameNeighbours(g, x, y, {-1, -1}, &n);
            if (count >= 2) return true;
            if (count == 1 && sameNeighbours(g, n.x, n.y, {x, y}, nullptr) > 0) return true;
        }
    return false;
}

const ColourGrid& tutorialLayout() {
    // The outer index is x, so each row written here is a board column, from y = 0 to 6.
    static const ColourGrid layout = {{
        {3, 1, 5, 2, 0, 1, 3},
        {2, 5, 3, 1, 4, 3, 0},
        {1, 4, 2, 0, 3, 1, 2},
        {2, 5, 1, 3, 5, 4, 5},
        {3, 3, 3, 1, 0, 1, 2},
        {5, 1, 4, 2, 4, 5, 0},
        {0, 2, 5, 3, 1, 2, 3},
    }};
    return layout;
}

ColourGrid tokenLayout(int kind, int a, int b) {
    ColourGrid g;
    for (int x = 0; x < kSize; ++x) g[size_t(x)].fill(kind == kTwoToken && x % 2 == 1 ? b : a);
    return g;
}

} // namespace BoardRules
