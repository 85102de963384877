// Pictures and sounds of the splash and the version check.
#include "Content.h"

namespace cg {

void addStartupArt(ContentSet& set) { (void)set; }

} // namespace cg
