// Mounts the local stand-ins of the outside services on a game server: the Vorrel payment
// portal (its API and its payment page) under /dev/vorrel/, the Quillo user API under
// /dev/quillo/ and the graph API under /dev/graph. Development only; nothing here is part
// of the game endpoints.
#pragma once

#include <httplib.h>

#include "DevServicesConfig.h"

namespace devservices {

void mountDevServices(httplib::Server& server, const DevServicesConfig& config);

} // namespace devservices
