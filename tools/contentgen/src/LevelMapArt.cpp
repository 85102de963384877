// Pictures of the region level maps: backgrounds, pins and the monster row.
#include "Content.h"

namespace cg {

void addLevelMapArt(ContentSet& set) { (void)set; }

} // namespace cg
