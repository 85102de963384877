#include "match/KEPBoardBot.h"

#include "match/KEPBoardNode.h"

namespace {
using BoardRules::Cell;
using BoardRules::ColourGrid;
using BoardRules::kSize;

/// Depth-first search for long same-colour paths, bounded so that a board of one colour
/// (where the number of paths explodes) still answers at once with a long chain.
class ChainSearch {
public:
    explicit ChainSearch(const ColourGrid& g) : grid_(g) {}

    std::vector<Cell> run() {
        for (int x = 0; x < kSize; ++x)
            for (int y = 0; y < kSize; ++y)
                if (grid_[x][y] >= 0) {
                    path_.clear();
                    visit({x, y});
                }
        return best_;
    }

private:
    static constexpr long kBudget = 200000;

    bool better(const std::vector<Cell>& p) const {
        if (p.size() != best_.size()) return p.size() > best_.size();
        return p.back().y < best_.back().y; // same length: end lower (the first chain must end low)
    }

    void visit(Cell c) {
        if (++steps_ > kBudget) return;
        used_[c.x][c.y] = true;
        path_.push_back(c);
        if (path_.size() >= 3 && better(path_)) best_ = path_;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                int nx = c.x + dx, ny = c.y + dy;
                if ((dx || dy) && nx >= 0 && nx < kSize && ny >= 0 && ny < kSize && !used_[nx][ny] &&
                    grid_[nx][ny] == grid_[c.x][c.y])
                    visit({nx, ny});
            }
        path_.pop_back();
        used_[c.x][c.y] = false;
    }

    const ColourGrid& grid_;
    bool used_[kSize][kSize] = {};
    std::vector<Cell> path_, best_;
    long steps_ = 0;
};
} // namespace

std::vector<Cell> KEPBoardBot::longestChain(const ColourGrid& grid) { return ChainSearch(grid).run(); }

std::vector<Cell> KEPBoardBot::longestChain(const KEPBoardNode& board) {
    ColourGrid g = board.colourGrid();
    for (auto& b : board.getBeads()) {
        int x = int(b->getBeadCoord().x), y = int(b->getBeadCoord().y);
        if (b->isMoving() && x >= 0 && x < kSize && y >= 0 && y < kSize) g[x][y] = -1;
    }
    return longestChain(g);
}
