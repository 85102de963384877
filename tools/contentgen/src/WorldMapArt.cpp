// Pictures of the world map (and the pictures both maps share: the torn-paper strip, the back button).
#include "Content.h"

namespace cg {

void addWorldMapArt(ContentSet& set) { (void)set; }

} // namespace cg
