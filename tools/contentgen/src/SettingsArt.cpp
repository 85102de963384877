// Pictures and sounds of the options, the credits and the groups notice.
#include "Content.h"

namespace cg {

void addSettingsArt(ContentSet& set) { (void)set; }

} // namespace cg
