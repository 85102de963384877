// Pictures and sounds of the main menu, the login panel, the guest warning and the welcome panel.
#include "Content.h"

namespace cg {

void addMenuArt(ContentSet& set) { (void)set; }

} // namespace cg
