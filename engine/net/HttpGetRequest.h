// HttpGetRequest: a GET in flight that the main loop advances a little each frame, so waiting
// for it never blocks a frame. Dropping it abandons the transfer at once.
#pragma once

#include "engine/net/HttpGetResult.h"

namespace engine {

class HttpGetRequest {
public:
    virtual ~HttpGetRequest() = default;

    // Moves the transfer on as far as it goes without waiting; true once it has ended.
    virtual bool Poll() = 0;
    // How it ended; read only after Poll returned true.
    virtual const HttpGetResult& Result() const = 0;
};

}  // namespace engine
