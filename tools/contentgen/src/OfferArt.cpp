// The one-time offer laid over a lost match.
#include "Content.h"

namespace cg {

void addOfferArt(ContentSet& /*set*/) {}

} // namespace cg
