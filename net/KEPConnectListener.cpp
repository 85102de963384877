/*
 * Unregisters a dying listener, so the client keeps no dangling pointer.
 */
#include "net/KEPConnectListener.h"

#include "net/KEPConnect.h"

KEPConnectListener::~KEPConnectListener() { KEPConnect::forgetListener(this); }
