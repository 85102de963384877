// Pictures of the tutorial pages and the hand.
#include "Content.h"

namespace cg {

void addTutorialArt(ContentSet& set) { (void)set; }

} // namespace cg
