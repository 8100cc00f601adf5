// SystemNetwork: getifaddrs asks the kernel; nothing is sent to learn whether a network is there.
#include "engine/net/SystemNetwork.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

// Judges reachability from the kernel's interface list, which is freed here once
// HasExternalInterfaceUp has read it, and passes GETs to the shared curl client. If the list
// cannot be had, the device counts as offline.
bool SystemNetwork::IsReachable() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    const bool reachable = HasExternalInterfaceUp(list);
    freeifaddrs(list);
    return reachable;
}

std::unique_ptr<HttpGetRequest> SystemNetwork::Get(const std::string& url,
                                                   std::chrono::milliseconds limit) {
    return http_.StartGet(url, limit);
}

// One matching entry is enough; an empty list gives false.
bool SystemNetwork::HasExternalInterfaceUp(const ifaddrs* list) {
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        const bool up = (entry->ifa_flags & IFF_UP) != 0;
        const bool loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        // ifa_addr may be null for an interface without an address, so it is tested before the
        // family is read.
        const bool addressed = entry->ifa_addr && (entry->ifa_addr->sa_family == AF_INET ||
                                                   entry->ifa_addr->sa_family == AF_INET6);
        if (up && !loopback && addressed) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
