/*
 * Waits by having only a duration; a negative one becomes zero.
 */
#include "actions/DelayTime.h"

#include <algorithm>

namespace engine {

RefPtr<DelayTime> DelayTime::create(float duration) { return makeRef<DelayTime>(duration); }

DelayTime::DelayTime(float duration) { setDuration(std::max(0.0f, duration)); }

} // namespace engine
