// The diary book: tabs, pets and places pages, detail panels.
#include "Content.h"

namespace cg {

void addDiaryArt(ContentSet& /*set*/) {}

} // namespace cg
