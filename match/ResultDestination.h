// Where the result screen's buttons lead. The decision is kept apart from the scenes so it can
// be checked on its own and so the progression scenes plug in here once they exist.
#pragma once

/// The ids the progression scenes hand on from scene to scene.
struct ProgressionIds {
    int chibiId = 1;
    int petId = 0;
    int dressId = 0;
    int petCount = 0;   ///< pets owned
    int dressCount = 0; ///< dresses owned

    bool operator==(const ProgressionIds&) const = default;
};

struct ResultDestination {
    enum class Screen { WorldMap, LevelMap, Preparation, MainMenu };

    Screen screen = Screen::MainMenu;
    int region = 0; ///< LevelMap and Preparation: 1..9
    int level = 0;  ///< Preparation: 1..10

    /// Next after a win, from the player's progress level L as the end-match reply left it:
    /// the world map when L opens a new region (11, 21, ..., 81) or everything is cleared
    /// (91), otherwise the level map of region ceil(L / 10). L is taken as 1..91.
    static ResultDestination afterWin(int progressLevel);
    static ResultDestination mainMenu() { return {}; }
    /// The same level once more.
    static ResultDestination preparation(int region, int level) { return {Screen::Preparation, region, level}; }

    bool operator==(const ResultDestination&) const = default;
};
