// The numbers of the game's economy that the server enforces; server/README.md explains them.
#pragma once

#include <array>

#include "match/OfferOptions.h"

namespace economy {

inline constexpr int kStartCoins = 5000;
/// The most coins a player holds: the client keeps them in a 32-bit int. A credit stops
/// there; a coin pack that would not fit is refused before its payment is claimed.
inline constexpr long long kMostCoins = 2147483647;
inline constexpr int kStartLevel = 1;
inline constexpr int kChibis = 9;          ///< chibi ids 1..9
inline constexpr int kStartPet = 1;
inline constexpr int kMaxPetId = 100;
inline constexpr int kMaxPetLevel = 5;
inline constexpr int kFirstBoughtDress = 9; ///< dresses 0..8 are the chibis' own, 9..30 are sold
inline constexpr int kLastDress = 30;
inline constexpr int kDressCost(int dressId) { return dressId < 20 ? 3000 : 6000; }

// Power-ups 1..4 (freeze, remove, score booster, add time), charged at match start, cost
// what the client's table says (progression/PowerUpTable.h).
/// One-time offers 1..4 (add time, last attack, kill monster, random), charged at the end, at
/// the prices the offer screen shows (match/OfferOptions.h).
inline constexpr std::array<int, 4> kOfferPrice{offeroptions::price(1), offeroptions::price(2), offeroptions::price(3),
                                                offeroptions::price(4)};

inline constexpr int kLossCoins = 190;
inline constexpr int kLossSleepSeconds = 420;
inline constexpr int kWakeCost = 1000;
inline constexpr int kPetWaitSeconds = 60; ///< a pet rests this long after a match (not pet 1)
inline constexpr int kMaxLevel = 91;       ///< level 91: every one of the 90 levels won

/// The longest match clock: 70 s for the longer-match chibi, 30 s of dress time, 10 s each
/// from the add-time power-up and offer. What a second can score is the setup's
/// (match/ScoreCeiling); no result scores more than the strongest setup in this time.
inline constexpr int kMaxMatchSeconds = 120;
/// The base match clock: a loss is that clock running out, so no loss comes sooner (the
/// longer-match chibi, dresses, add-time power-ups and offers only lengthen a match).
inline constexpr int kBaseMatchSeconds = 60;
/// Server seconds granted on top of a match's measured length: the requests' round trips
/// and the whole-second clock.
inline constexpr int kRoundTripSeconds = 2;

/// Unknown guest ids one client address may name within the window before its guest
/// requests are refused until the window has passed.
inline constexpr int kUnknownGuestsAllowed = 20;
inline constexpr int kUnknownGuestWindowSeconds = 60;

/// The game build this server serves (the client accepts only its own version number).
inline constexpr int kVersion = 2;

} // namespace economy
