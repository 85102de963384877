// The diary's outfits: dress thumbnails and pictures, the dress shop.
#include "Content.h"

namespace cg {

void addWardrobeArt(ContentSet& /*set*/) {}

} // namespace cg
