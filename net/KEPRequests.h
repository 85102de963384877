// The wire format of every request to the game server and to the Quillo user API: method,
// path, tag and exact body. Plain functions; KEPConnect puts the base URL in front and sends.
#pragma once

#include <array>
#include <string>

#include "net/KEPIdentity.h"
#include "net/KEPMatchOutcome.h"
#include "net/KEPRequestPlan.h"

namespace KEPRequests {

// Tags: how a reply is recognised when it comes back.
inline constexpr const char* kTagVersion = "reqVersion";
inline constexpr const char* kTagLoginAsGuest = "reqLoginAsGuest";
inline constexpr const char* kTagLoginByFacebook = "reqLoginByFacebook";
inline constexpr const char* kTagReloginByFacebook = "reqReloginByFacebook";
inline constexpr const char* kTagDressList = "reqListDress";
inline constexpr const char* kTagUpdate = "reqUpdate";
inline constexpr const char* kTagUpdateChibi = "reqUpdateChibi";
inline constexpr const char* kTagBuyDress = "reqBuyDress";
inline constexpr const char* kTagBuyItem = "reqBuyItem";
inline constexpr const char* kTagBuyItemQuillo = "reqBuyItemQuillo";
inline constexpr const char* kTagStartMatch = "reqStartMatch";
inline constexpr const char* kTagEndMatch = "reqEndMatch";
inline constexpr const char* kTagLeaderboards = "reqLeaderboards";
inline constexpr const char* kTagLoginByQuillo = "reqLoginByQuillo";
inline constexpr const char* kTagRegisterByQuillo = "reqRegisterByQuillo";

KEPRequestPlan version();
/// Guest id 0 creates a player with the guest-creation token; any other id logs in.
KEPRequestPlan loginAsGuest(int guestId, const std::string& guestCreationToken);
KEPRequestPlan loginByFacebook(const std::string& accessToken);
/// A non-empty guest player id hands that guest's progress to the Facebook player;
/// an empty one creates the Facebook player.
KEPRequestPlan reloginByFacebook(const std::string& guestPlayerId, const std::string& accessToken);
KEPRequestPlan dressList();
KEPRequestPlan update(const KEPIdentity& who, int chibiId, int petId);
/// dresses[i] is the dress chibi i + 1 wears.
KEPRequestPlan updateChibi(const KEPIdentity& who, const std::array<int, 9>& dresses);
KEPRequestPlan buyDress(const KEPIdentity& who, int dressId);
KEPRequestPlan buyItem(const KEPIdentity& who, int item, const std::string& receipt);
KEPRequestPlan buyItemQuillo(const KEPIdentity& who, const std::string& quilloToken, int item);
KEPRequestPlan startMatch(const KEPIdentity& who, int chibiId, int petId, int powerUp1, int powerUp2, int powerUp3,
                          int powerUp4);

/// The text the end-of-match hash signs: salt, the six values and the nonce joined by "-".
std::string endMatchSignedText(const std::string& salt, const KEPMatchOutcome& match, const std::string& nonce);
/// Signed with the MD5 of endMatchSignedText.
KEPRequestPlan endMatch(const KEPIdentity& who, const KEPMatchOutcome& match, const std::string& salt,
                        const std::string& nonce);

/// Only for a Facebook player; the caller refuses a guest.
KEPRequestPlan leaderboards(const std::string& accessToken, int levelComplete);
KEPRequestPlan loginByQuillo(const std::string& username, const std::string& password);
KEPRequestPlan registerByQuillo(const std::string& username, const std::string& password, const std::string& email);

} // namespace KEPRequests
