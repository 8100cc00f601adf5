// HttpsAddress: whether an address is one we send to: https only, on every platform.
#pragma once

#include <string>

namespace engine {

class HttpsAddress {
public:
    // Schemes are case-insensitive; the rest of the address is not looked at here.
    static bool IsHttps(const std::string& url);
};

}  // namespace engine
