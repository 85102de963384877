// The thirty dresses' names and descriptions: content texts shown by the diary's outfits tab.
// Prices come from the game server (KEPConnect::getDressPrice), not from here.
#pragma once

namespace DressCatalogue {

constexpr int kDresses = 30;

/// The name of dress `id` ("CERULEAN FRILLS"), or nullptr outside 1..30.
const char* name(int id);
/// One sentence about dress `id`, or nullptr outside 1..30.
const char* description(int id);

} // namespace DressCatalogue
