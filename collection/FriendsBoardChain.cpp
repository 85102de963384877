/*
 * Turns a leaderboard reply into rows with pictures, one friend at a time. readScores fills the
 * queue; then resolveNext and readPictureLocation alternate, moving each friend through current_
 * into resolved_. After that, nextPicture walks the resolved rows and names a file for each usable
 * address, while slots reports the result. The reply's order is kept throughout.
 */
#include "collection/FriendsBoardChain.h"

#include <algorithm>
#include <cctype>

#include "collection/PictureFileName.h"
#include "net/KEPReplyReader.h"
#include "net/LeadingInt.h"

namespace {

using Json = KEPReplyReader::Json;

bool isText(const Json& element, const char* name) {
    const auto it = element.find(name);
    return it != element.end() && it->is_string();
}

/// An element the strip can show: an object with its three texts and an id to ask about.
bool wellFormed(const Json& element) {
    // The type tests come first because operator[] on a const Json must not be given a missing
    // key.
    return element.is_object() && isText(element, "fbname") && isText(element, "score") &&
           isText(element, "facebook_id") && !element["facebook_id"].get_ref<const std::string&>().empty();
}

KEPFBRow rowOf(const Json& element) {
    KEPFBRow row;
    row.name = element["fbname"].get<std::string>();
    row.facebookId = element["facebook_id"].get<std::string>();
    row.score = LeadingInt::parse(element["score"].get_ref<const std::string&>());
    return row;
}

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    // `prefix` must be lower case, as only the text's letters are lowered; the size test keeps
    // std::equal inside the text.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return p == std::tolower(static_cast<unsigned char>(t)); });
}

} // namespace

bool FriendsBoardChain::readScores(const std::string& body) {
    // Cleared before parsing, so a bad reply leaves an empty chain, not the previous one.
    queue_.clear();
    resolved_.clear();
    current_ = {};
    requested_ = 0;
    skipped_ = 0;
    Json reply;
    if (!KEPReplyReader::parseObject(body, reply)) return false;
    const auto list = reply.find("leaderboards");
    if (list == reply.end() || !list->is_array()) return true;
    for (const Json& element : *list) {
        if (!wellFormed(element)) {
            ++skipped_;
            continue;
        }
        // Friends beyond the limit are dropped without counting as skipped.
        if (queue_.size() < kMaxFriends) queue_.push_back(rowOf(element));
    }
    return true;
}

bool FriendsBoardChain::resolveNext() {
    if (queue_.empty()) return false;
    current_ = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

bool FriendsBoardChain::readPictureLocation(const std::string& body) {
    Json reply;
    if (!KEPReplyReader::parseObject(body, reply)) return false;
    const auto data = reply.find("data");
    current_.pictureUrl = data != reply.end() && data->is_object() ? KEPReplyReader::text(*data, "url") : "";
    // Added even without an address, so the friend keeps a slot and score.
    resolved_.push_back(current_);
    return true;
}

const KEPFBRow* FriendsBoardChain::nextPicture() {
    while (size_t(requested_) < resolved_.size()) {
        // Rows passed over still advance the count: if the first has no web address, the second
        // gets "pic2".
        KEPFBRow& row = resolved_[size_t(requested_++)];
        if (!isWebAddress(row.pictureUrl)) continue;
        row.pictureFile = pictureFileName(requested_, row.pictureUrl);
        return &row;
    }
    return nullptr;
}

void FriendsBoardChain::pictureNotKept() {
    // Acts on the row nextPicture returned last, so call it before asking for another.
    if (requested_ > 0 && size_t(requested_) <= resolved_.size()) resolved_[size_t(requested_ - 1)].pictureFile.clear();
}

std::vector<FriendsBoardChain::Slot> FriendsBoardChain::slots() const {
    std::vector<Slot> out(kMaxFriends);
    // Slots past the resolved rows stay at their defaults.
    for (size_t i = 0; i < out.size() && i < resolved_.size(); ++i) out[i] = {resolved_[i].pictureFile, resolved_[i].score};
    return out;
}

std::string FriendsBoardChain::pictureFileName(int n, const std::string& url) {
    const std::string stem = "pic" + std::to_string(n);
    const std::string named = PictureFileName::forUrl(stem, url);
    return named.empty() ? stem + ".png" : named;
}

bool FriendsBoardChain::isWebAddress(const std::string& url) {
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}
