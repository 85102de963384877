// The version check's pack rules apart from the drawing: which of the seven asset packs is
// examined next, whether a missing pack is downloaded (again) or the check fails, what the
// status line shows while a pack downloads, and when the check is done. A downloaded pack is
// examined again before the check moves on, so a pack refused as damaged or short is fetched
// again, at most kMaxAttempts times in all.
#pragma once

#include <cstdint>
#include <string>

class AssetPackCheck {
public:
    static constexpr int kPackCount = 7;
    /// Downloads of one pack before the check gives up on it.
    static constexpr int kMaxAttempts = 3;
    /// Seconds from a present pack to the next check, from the last one to the next scene,
    /// and from a finished download to examining that pack again.
    static constexpr float kNextPackDelay = 0.25f;
    static constexpr float kDoneDelay = 1.0f;
    static constexpr float kRecheckDelay = 1.0f;

    /// What the scene does next.
    enum class Step {
        CheckNext, ///< examine pack() after kNextPackDelay
        Recheck,   ///< examine pack() again after kRecheckDelay
        Download,  ///< fetch pack() now (attempt attempts())
        Done,      ///< every pack is present: leave after kDoneDelay
        Failed,    ///< stop with the download failure text
    };

    /// The pack being examined, 1..7 (0 before the first examination).
    int pack() const { return pack_; }
    /// Downloads of pack() started so far.
    int attempts() const { return attempts_; }

    /// Starts over at pack 1; the pack to examine first.
    int start();
    /// The result of examining pack(): present moves on (or finishes after pack 7), missing
    /// downloads it while attempts are left and fails otherwise.
    Step examined(bool present);
    /// The download of pack() has ended: `arrived` is false when no whole reply came (the
    /// transport failed or the server refused with a status other than 200), which fails
    /// the check. Otherwise the pack is examined again, whether or not it was installed.
    Step downloaded(bool arrived);

    /// The shown percentage of a download: bytes received of the announced length, 0 while
    /// the length is unknown, never above 100.
    static int percent(uint64_t received, uint64_t total);
    /// The status line for a pack at `percent` (clamped to 0..100).
    static std::string statusText(int percent, int pack);

private:
    int pack_ = 0;
    int attempts_ = 0;
};
