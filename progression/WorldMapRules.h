// The world map's decisions apart from the drawing: which regions the player's level opens,
// which region a tap selects, which signposts show, and where the regions, signposts, captions
// and arrows go. The map scene only shows what these say.
#pragma once

#include <array>
#include <string>

#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

class WorldMapRules {
public:
    WorldMapRules() = delete;

    static constexpr int kRegions = 9;
    static constexpr int kLevelsPerRegion = 10;

    /// The furthest open region for the player's overall level L: ceil(L / 10), at most 9.
    /// L of 0 or less (no progress read yet) opens the first region, like L = 1.
    static int openState(int level);
    /// Region 1..9 is open (shown, tappable) in `state`.
    static bool isOpen(int state, int region) { return region >= 1 && region <= state; }

    /// One region's picture on the map as the hit test sees it.
    struct RegionArea {
        engine::Rect box; ///< the picture's bounding box, scene space
        bool active = false;
    };
    using Areas = std::array<RegionArea, kRegions>; ///< index = region id - 1

    /// The region a tap at `p` (scene space) selects, 0 for none. Regions are tried 1..9 and
    /// the first match wins. Region 1 takes everything at or left of its picture's middle and
    /// at or below it, inside the picture or not; the others take their bounding box. An
    /// inactive region never matches.
    static int regionAt(engine::Vec2 p, const Areas& areas);

    /// Which signposts show (index = region id - 1).
    using Popups = std::array<bool, kRegions>;
    /// Only the signpost of `region` shows; none for a region outside 1..9. On entry it is the
    /// furthest open region's; after a tap, the tapped region's (none on a miss).
    static Popups onlyPopup(int region);

    /// Where region `region`'s picture of size `picture` is centred on a `win`-sized map.
    static engine::Vec2 regionPosition(int region, engine::Size win, engine::Size picture);
    /// The z-order of region `region`'s picture.
    static int regionZOrder(int region);
    /// Where region `region`'s signpost is centred, from its region picture's centre and size.
    static engine::Vec2 popupPosition(int region, engine::Vec2 regionAt, engine::Size regionSize);

    /// The signpost's two-line caption and picture style (1..4) of region 1..9.
    static std::string caption(int region);
    static int signpostStyle(int region);
    /// Where the caption and the arrow sit, from the signpost's centre, for a signpost of
    /// `style` and scaled size `signpost`.
    static engine::Vec2 captionOffset(int style, engine::Size signpost);
    static engine::Vec2 arrowOffset(int style, engine::Size signpost);
};
