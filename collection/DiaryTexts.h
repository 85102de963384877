// The diary's content texts: the nine places and what the book says about each pet.
// Pet names live with the match (match/PetNames.h), which shows them too.
#pragma once

namespace DiaryTexts {

constexpr int kPlaces = 9;

/// The name of place (region) `id` ("CHIBI VILLAGE"), or nullptr outside 1..9.
const char* placeName(int id);
/// What the book says about place `id`, or nullptr outside 1..9.
const char* placeDescription(int id);
/// What the book says about pet `id`, or nullptr outside 1..90.
const char* petDescription(int id);

} // namespace DiaryTexts
