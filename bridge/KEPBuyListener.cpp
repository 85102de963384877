/*
 * Destroying a buy listener empties the manager's slot if it is registered there.
 */
#include "bridge/KEPBuyListener.h"

#include "bridge/KEPManager.h"

KEPBuyListener::~KEPBuyListener() { KEPManager::forgetListener(this); }
