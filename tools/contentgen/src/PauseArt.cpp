// The match's pause button and its pause, leave and sound layers.
#include "Content.h"

namespace cg {

void addPauseArt(ContentSet& /*set*/) {}

} // namespace cg
