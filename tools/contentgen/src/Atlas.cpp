/*
 * Packs pictures into one texture and writes it out as a PNG with a property list that says where
 * each frame lies. Control starts in writeSheet, which gathers the frame sizes, has them packed,
 * adds the aliases, paints the frames and saves both files. The packer tries a series of row
 * widths and keeps the sheet with the best score. Names, frames and rectangles are matched by
 * position alone, so their lists must keep the same order throughout.
 */
#include "Atlas.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "Files.h"
#include "Gfx.h"

namespace cg {

namespace {

/// Shelf packing of `sizes` in `order`, starting a new row when a row would pass `maxWidth`.
Packing shelvesWithin(const std::vector<Rect>& sizes, const std::vector<size_t>& order, int maxWidth, int padding) {
    Packing out;
    // Sized up front because rectangles are placed in packing order but stored under their input
    // index.
    out.rects.resize(sizes.size());
    int x = 0, y = 0, rowHeight = 0;
    for (size_t i : order) {
        const Rect& s = sizes[i];
        // The test on x lets a picture start a row whatever its width, so no empty row arises.
        // With maxWidth 100 and padding 2, widths 60 and 40 do not share a row: the second would
        // end at 62 + 40 = 102.
        if (x > 0 && x + s.w > maxWidth) {
            y += rowHeight + padding;
            x = 0;
            rowHeight = 0;
        }
        out.rects[i] = {x, y, s.w, s.h};
        out.width = std::max(out.width, x + s.w);
        out.height = std::max(out.height, y + s.h);
        x += s.w + padding;
        rowHeight = std::max(rowHeight, s.h);
    }
    return out;
}

} // namespace

Packing packShelves(const std::vector<Rect>& sizes, int padding) {
    // Gives a 0 x 0 sheet, which writeSheet raises to 1 x 1 for the canvas.
    if (sizes.empty()) return {};
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].h > sizes[b].h; });

    // Try every row width that ends on a picture's edge; keep the smallest sheet, counting a
    // sheet more than twice as wide as tall (or the reverse) as bigger. Never narrower than the
    // widest picture, and no wider than 2048 unless a picture is.
    int widest = 0;
    for (const auto& s : sizes) widest = std::max(widest, s.w);
    Packing best;
    long bestArea = -1; // the best score so far
    int run = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        // The width of the first k + 1 pictures laid side by side.
        run += sizes[order[k]].w + (k ? padding : 0);
        const int maxWidth = std::max(widest, run);
        // run does not shrink, so later widths would be too wide as well. The first round has
        // maxWidth equal to widest and cannot stop here, which means a sheet is always found.
        if (maxWidth > 2048 && maxWidth > widest) break;
        Packing p = shelvesWithin(sizes, order, maxWidth, padding);
        const double aspect = double(std::max(p.width, p.height)) / std::max(1, std::min(p.width, p.height));
        // A 400 x 100 sheet has aspect 4, so its area of 40000 counts double, as 80000. Up to an
        // aspect of 2 the plain area counts.
        const long score = long(double(p.width) * double(p.height) * std::max(1.0, aspect / 2));
        // On equal scores the earlier, narrower row width stays.
        if (bestArea < 0 || score < bestArea) {
            best = std::move(p);
            bestArea = score;
        }
    }
    return best;
}

namespace {

// Quotes pass unchanged, which is fine for element text; the result must not go into an attribute.
std::string xmlEscape(const std::string& s) {
    std::string o;
    for (char c : s) {
        switch (c) {
        case '&': o += "&amp;"; break;
        case '<': o += "&lt;"; break;
        case '>': o += "&gt;"; break;
        default: o += c;
        }
    }
    return o;
}

std::string rectString(const Rect& r) {
    return "{{" + std::to_string(r.x) + "," + std::to_string(r.y) + "},{" + std::to_string(r.w) + "," + std::to_string(r.h) + "}}";
}

} // namespace

std::string atlasPlist(const std::vector<std::string>& names, const Packing& packing, const std::string& texture) {
    std::string o;
    o += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    o += "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    o += "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    // Needs a rectangle for every name, at the same index.
    for (size_t i = 0; i < names.size(); ++i) {
        const Rect& r = packing.rects[i];
        std::string size = "{" + std::to_string(r.w) + "," + std::to_string(r.h) + "}";
        o += "    <key>" + xmlEscape(names[i]) + "</key>\n    <dict>\n";
        o += "      <key>frame</key><string>" + rectString(r) + "</string>\n";
        o += "      <key>offset</key><string>{0,0}</string>\n";
        o += "      <key>rotated</key><false/>\n";
        // Frames are stored untrimmed and unrotated, so the source rectangle is the whole picture
        // and the offset is zero.
        o += "      <key>sourceColorRect</key><string>" + rectString({0, 0, r.w, r.h}) + "</string>\n";
        o += "      <key>sourceSize</key><string>" + size + "</string>\n";
        o += "    </dict>\n";
    }
    o += "  </dict>\n  <key>metadata</key>\n  <dict>\n";
    o += "    <key>format</key><integer>2</integer>\n";
    o += "    <key>size</key><string>{" + std::to_string(packing.width) + "," + std::to_string(packing.height) + "}</string>\n";
    o += "    <key>textureFileName</key><string>" + xmlEscape(texture) + "</string>\n";
    o += "  </dict>\n</dict>\n</plist>\n";
    return o;
}

void writeSheet(const std::string& outDir, const Sheet& sheet) {
    std::vector<Rect> sizes;
    std::vector<std::string> names;
    for (const auto& f : sheet.frames) {
        sizes.push_back({0, 0, f.w, f.h});
        names.push_back(f.name);
    }
    Packing packing = packShelves(sizes);
    // Aliases share the rectangle of the frame they name.
    Packing listed = packing;
    for (const auto& [alias, target] : sheet.aliases) {
        auto it = std::find(names.begin(), names.end(), target);
        // Thrown before anything is written. An alias must name a real frame, as other aliases are
        // not in this list.
        if (it == names.end()) throw std::runtime_error(sheet.plist + ": alias " + alias + " names no frame " + target);
        listed.rects.push_back(packing.rects[size_t(it - names.begin())]);
    }
    std::vector<std::string> listedNames = names;
    for (const auto& a : sheet.aliases) listedNames.push_back(a.first);
    Canvas tex(std::max(1, packing.width), std::max(1, packing.height));
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        Canvas frame = renderPicture(sheet.frames[i]);
        // Outside the frame's own surface the source is transparent, so painting the whole texture
        // leaves the neighbours alone.
        cairo_set_source_surface(tex.cr(), frame.surface(), packing.rects[i].x, packing.rects[i].y);
        cairo_paint(tex.cr());
    }
    std::string plistPath = outDir + "/" + sheet.plist;
    // The PNG goes beside the plist, even when sheet.plist has a folder in it. The slash added
    // above means the search always finds one.
    std::string folder = plistPath.substr(0, plistPath.find_last_of('/') + 1);
    tex.savePng(folder + sheet.texture);
    writeFile(plistPath, atlasPlist(listedNames, listed, sheet.texture));
}

} // namespace cg
