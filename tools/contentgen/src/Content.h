// The content table: every sheet, loose picture, sound and copied file the generator writes.
// Each kind of content registers its entries here; main() runs them all, in parallel, into OUTDIR.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Synth.h"

namespace cg {

/// Draws one picture into a fresh, transparent `w` x `h` ARGB32 canvas (pixel units, y down).
using DrawFn = std::function<void(cairo_t* cr, int w, int h)>;

struct Picture {
    std::string name; ///< frame name inside a sheet ("blue_water_0.png") or path under OUTDIR
    int w = 0, h = 0;
    DrawFn draw;
};

/// A texture atlas: `<plist>` and its texture `<texture>` in the same folder of OUTDIR.
struct Sheet {
    std::string plist;   ///< path under OUTDIR, e.g. "beads.plist"
    std::string texture; ///< file name next to the plist, e.g. "beads.png"
    std::vector<Picture> frames;
    /// Extra frame names that show the pixels of an existing frame: {alias, frame name}.
    std::vector<std::pair<std::string, std::string>> aliases;
};

/// Draws frame `index` of a numbered series (see addFrameSeries).
using SeriesDrawFn = std::function<void(cairo_t* cr, int w, int h, int index)>;

/// Appends frames "<prefix><i><suffix>" for i = first..last, all `w` x `h`, to `sheet`
/// (e.g. prefix "monster12_idle", suffix ".png" gives "monster12_idle0.png"...).
inline void addFrameSeries(Sheet& sheet, const std::string& prefix, int first, int last, const std::string& suffix, int w,
                           int h, const SeriesDrawFn& draw) {
    for (int i = first; i <= last; ++i)
        sheet.frames.push_back({prefix + std::to_string(i) + suffix, w, h, [draw, i](cairo_t* cr, int fw, int fh) { draw(cr, fw, fh, i); }});
}

struct Sound {
    std::string path; ///< under OUTDIR, e.g. "sfx/connect_beads_0.mp3"
    int rate = 44100; ///< sample rate of the synthesized mono signal
    int kbps = 96;    ///< constant MP3 bit rate
    std::function<Signal(int rate)> synth;
};

struct CopiedFile {
    std::string path;   ///< under OUTDIR
    std::string source; ///< absolute path on the build machine, found at configure time
};

class ContentSet {
public:
    void add(Sheet s) { sheets.push_back(std::move(s)); }
    void add(Picture p) { pictures.push_back(std::move(p)); }
    void add(Sound s) { sounds.push_back(std::move(s)); }
    void add(CopiedFile f) { files.push_back(std::move(f)); }

    std::vector<Sheet> sheets;
    std::vector<Picture> pictures;
    std::vector<Sound> sounds;
    std::vector<CopiedFile> files;
};

// One registration function per kind of content (each in its own source file).
void addBeads(ContentSet& set);
void addLines(ContentSet& set);
void addBackgrounds(ContentSet& set);
void addUiPanels(ContentSet& set);
void addEffects(ContentSet& set);
void addSounds(ContentSet& set);
void addMusic(ContentSet& set);
void addFonts(ContentSet& set);
void addChibis(ContentSet& set);
void addDresses(ContentSet& set);
void addMonsters(ContentSet& set);
void addPets(ContentSet& set);
void addSpecialBeads(ContentSet& set);
void addPowerUps(ContentSet& set);
void addBattlePanels(ContentSet& set);
void addTimeBar(ContentSet& set);
void addBanners(ContentSet& set);
void addBattleEffects(ContentSet& set);
void addResultPoses(ContentSet& set);
void addComboSounds(ContentSet& set);
void addVoices(ContentSet& set);
void addNotices(ContentSet& set);
void addResultPanels(ContentSet& set);
void addMonsterChange(ContentSet& set);
void addResultSounds(ContentSet& set);
void addStartupArt(ContentSet& set);  // splash, version check
void addMenuArt(ContentSet& set);     // main menu, login panel, guest warning, welcome panel
void addSettingsArt(ContentSet& set); // options, credits, groups
void addTutorialArt(ContentSet& set); // tutorial pages
void addWorldMapArt(ContentSet& set); // world map, the maps' shared strip and back button
void addLevelMapArt(ContentSet& set); // region level maps
void addStoreArt(ContentSet& set);    // coin store, its close and buy sounds
void addPortalArt(ContentSet& set);   // Vorrel Pay sign-in form and registration
void addPreparationArt(ContentSet& set); // match preparation, its leave popup
void addPrepEffects(ContentSet& set);    // rarity glows, sunbursts, spotlight
void addChooseChibiArt(ContentSet& set); // chibi selection, the chibi portraits
void addReviveArt(ContentSet& set);      // sleeping-chibi revive
void addPrepSounds(ContentSet& set);     // preparation ticks, glitter, the chibis' introductions
void addDiaryArt(ContentSet& set);       // the diary book: tabs, pets and places pages, detail panels
void addWardrobeArt(ContentSet& set);    // the diary's outfits: dress thumbnails and pictures, the shop
void addOfferArt(ContentSet& set);       // the one-time offer over a lost match
void addPauseArt(ContentSet& set);       // the match's pause button and its pause, leave and sound layers

} // namespace cg
