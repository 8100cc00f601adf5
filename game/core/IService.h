// IService and IHandler: the marker bases of everything the two registries hold.
#pragma once

namespace game {

class IService {
public:
    virtual ~IService() = default;
};

class IHandler {
public:
    virtual ~IHandler() = default;
};

}  // namespace game
