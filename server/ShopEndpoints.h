// Buying a dress with coins and a coin pack with a receipt the store or portal confirms.
#pragma once

#include <string>

#include "server/EndpointContext.h"
#include "server/Reply.h"

class ShopEndpoints {
public:
    explicit ShopEndpoints(EndpointContext& ctx) : ctx_(ctx) {}

    Reply buyDress(const std::string& body, const std::string& address);
    Reply buyItem(const std::string& body, const std::string& address);

private:
    EndpointContext& ctx_;
};
