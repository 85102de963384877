/*
 * Makes the bridge forget this listener as it is destroyed.
 */
#include "bridge/KEPVorrelListener.h"

#include "bridge/KEPManager.h"

KEPVorrelListener::~KEPVorrelListener() { KEPManager::forgetListener(this); }
