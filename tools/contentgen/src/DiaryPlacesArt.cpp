// The diary's places.
#include "DiaryArt.h"

namespace cg {

void addDiaryPlacesArt(ContentSet& /*set*/) {}

} // namespace cg
