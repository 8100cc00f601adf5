#include "engine/net/HttpsAddress.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {
namespace {

constexpr std::string_view kHttpsScheme = "https://";

}  // namespace

bool HttpsAddress::IsHttps(const std::string& url) {
    return url.size() > kHttpsScheme.size() &&
           std::equal(kHttpsScheme.begin(), kHttpsScheme.end(), url.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace engine
