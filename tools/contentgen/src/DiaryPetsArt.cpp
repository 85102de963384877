// The diary's pets.
#include "DiaryArt.h"

namespace cg {

void addDiaryPetsArt(ContentSet& /*set*/) {}

} // namespace cg
