/*
 * Makes the bridge forget this listener as it is destroyed.
 */
#include "bridge/KEPMsgListener.h"

#include "bridge/KEPManager.h"

KEPMsgListener::~KEPMsgListener() { KEPManager::forgetListener(this); }
