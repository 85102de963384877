// Where the ten level pins of each region's map stand. One table for the game and the content
// generator: the scene places the pins from it and the generator draws each region's winding
// path through the same spots, so the pins always sit on their path.
// Plain constants only (no engine types), so the generator can include it.
#pragma once

namespace LevelMapLayout {

inline constexpr int kRegions = 9;
inline constexpr int kPins = 10;

/// The size the pin pictures are drawn at (unscaled points). The scene measures pin 1's own
/// picture instead, so a differently sized picture still spreads the pins evenly.
inline constexpr float kPinWidth = 84, kPinHeight = 96;

/// The references of the placement: pin k stands at (half the visible width + kx * w,
/// kPinsMidY + ky * h) with w and h the pin picture's size; kScreenMidX is that half on the
/// 640-point design screen. kPinsMidY is a fixed design row, not half the screen.
inline constexpr float kScreenMidX = 320, kPinsMidY = 480;

/// How far below its centre a pin's tip touches the path (points).
inline constexpr float kTipDrop = kPinHeight / 2 - 6;

/// The monster row: portrait k (1..10) is centred at (kPortraitStep * k, its own height).
inline constexpr float kPortraitStep = 58;
inline constexpr float kPortraitSize = 56;

struct PinSpot {
    float kx, ky; ///< in pin widths and pin heights from the references above
};

/// [region - 1][pin - 1]. Region 1 is the first map's classic layout; each of the others winds
/// up the map in its own way, clear of the back button (top left) and the monster panel
/// (bottom).
inline constexpr PinSpot kPinSpots[kRegions][kPins] = {
    {{1.25f, -2}, {0.1f, -1.5f}, {-1, -0.5f}, {0.2f, 0.1f}, {1.55f, 0.75f}, {1.75f, 1.75f}, {0, 1.5f}, {-1.25f, 1.5f}, {-0.75f, 2.55f}, {0.5f, 2.8f}},
    {{-1.6f, -2.3f}, {-0.3f, -2}, {1, -1.5f}, {1.6f, -0.5f}, {0.4f, -0.1f}, {-1, 0.4f}, {-1.7f, 1.3f}, {-0.6f, 1.9f}, {0.8f, 2.1f}, {1.7f, 2.9f}},
    {{0, -2.4f}, {1.4f, -2}, {2, -1}, {1.1f, -0.2f}, {-0.3f, -0.6f}, {-1.7f, -0.3f}, {-1.9f, 0.8f}, {-0.8f, 1.5f}, {0.6f, 1.6f}, {0.2f, 2.9f}},
    {{1.8f, -2.4f}, {0.5f, -2.1f}, {-0.9f, -1.8f}, {-1.8f, -0.9f}, {-0.8f, -0.1f}, {0.7f, 0.2f}, {1.8f, 0.9f}, {1, 1.8f}, {-0.4f, 2}, {-1.4f, 2.9f}},
    {{-1.2f, -2.4f}, {0.2f, -2.4f}, {1.5f, -1.8f}, {1.2f, -0.7f}, {-0.1f, -0.5f}, {-1.4f, 0}, {-1, 1.1f}, {0.3f, 1.3f}, {1.5f, 1.9f}, {0.6f, 2.9f}},
    {{-1.8f, -2.4f}, {-0.4f, -2.2f}, {1, -1.9f}, {1.9f, -1.1f}, {0.6f, -0.6f}, {-0.9f, -0.3f}, {-1.9f, 0.5f}, {-0.7f, 1.2f}, {0.7f, 1.7f}, {-0.2f, 2.9f}},
    {{0.4f, -2.5f}, {-1, -2}, {-1.8f, -1}, {-0.7f, -0.4f}, {0.7f, -0.6f}, {1.8f, 0.1f}, {1.2f, 1.1f}, {-0.2f, 1.3f}, {-1.5f, 1.9f}, {-0.6f, 2.9f}},
    {{-1.7f, -2.2f}, {-0.5f, -1.6f}, {0.9f, -2}, {1.9f, -1.1f}, {1, -0.2f}, {-0.3f, 0.2f}, {-1.7f, 0.6f}, {-1.3f, 1.7f}, {0.1f, 2}, {1.4f, 2.7f}},
    {{1.6f, -2.5f}, {0.2f, -2.3f}, {-1.2f, -1.9f}, {-1.9f, -0.9f}, {-0.6f, -0.5f}, {0.9f, -0.3f}, {1.9f, 0.5f}, {0.8f, 1.3f}, {-0.6f, 1.7f}, {0.1f, 2.9f}},
};

/// The spot of `pin` (1..10) in `region` (1..9); the caller keeps both in range.
constexpr PinSpot pinSpot(int region, int pin) { return kPinSpots[region - 1][pin - 1]; }

} // namespace LevelMapLayout
