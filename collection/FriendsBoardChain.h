// The decisions of the friends strip, apart from the node that sends the requests and shows
// the strip: which friends of the scores reply are taken (at most ten well-formed ones), the
// order in which their picture locations and pictures are asked, our own file name of each
// picture, and what each of the strip's ten slots shows.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "collection/KEPFBRow.h"

class FriendsBoardChain {
public:
    /// Friends resolved, downloaded and shown; the strip always has this many slots.
    static constexpr size_t kMaxFriends = 10;

    /// What one slot of the strip shows.
    struct Slot {
        std::string pictureFile; ///< a kept picture in the writable directory; "" = the generic picture
        int score = 0;
        bool operator==(const Slot&) const = default;
    };

    /// Starts over with the scores reply: its "leaderboards" elements, in order, that are
    /// objects with the texts "fbname", "score" and a non-empty "facebook_id", at most
    /// kMaxFriends of them, wait for their picture locations. Any other element is skipped.
    /// False (and nothing waits) when the body is not a JSON object.
    bool readScores(const std::string& body);
    /// Elements of the last scores reply passed over as malformed.
    size_t skipped() const { return skipped_; }

    /// Takes the next waiting friend as the one being resolved; false when none waits.
    bool resolveNext();
    /// The friend being resolved (or the last one resolved).
    const KEPFBRow& current() const { return current_; }
    /// The graph's answer for the current friend: "data"."url" becomes the picture address
    /// ("" when absent or not a text) and the friend joins the resolved list. False, and
    /// nothing changes, when the body is not a JSON object.
    bool readPictureLocation(const std::string& body);

    /// The next resolved friend whose picture is to be downloaded, with its file name set
    /// ("pic" and its number); nullptr when none is left. A friend whose address is not an
    /// http(s) one is passed over and keeps the generic picture.
    const KEPFBRow* nextPicture();
    /// The last picture handed out by nextPicture() was not kept: its slot shows the
    /// generic picture.
    void pictureNotKept();

    const std::deque<KEPFBRow>& waiting() const { return queue_; }
    const std::vector<KEPFBRow>& resolved() const { return resolved_; }
    /// Pictures handed out so far (passed-over friends count too).
    int picturesRequested() const { return requested_; }
    /// The ten slots, resolved friends first in arrival order, then the generic picture with 0.
    std::vector<Slot> slots() const;

    /// Our file name for picture number n: "pic" + n + ".png" or ".jpg", the extension
    /// chosen by the address's (.png, .jpg, .jpeg), ".png" for any other.
    static std::string pictureFileName(int n, const std::string& url);
    /// True for an http:// or https:// address (letter case ignored).
    static bool isWebAddress(const std::string& url);

private:
    std::deque<KEPFBRow> queue_;
    KEPFBRow current_;
    std::vector<KEPFBRow> resolved_;
    int requested_ = 0;
    size_t skipped_ = 0;
};
