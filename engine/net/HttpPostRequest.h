// HttpPostRequest: a POST in flight that its owner moves on, so the owner chooses how to wait:
// a thread may block on it a little, a frame only looks. Dropping it abandons the transfer.
#pragma once

#include <chrono>

#include "engine/net/HttpResponse.h"

namespace engine {

class HttpPostRequest {
public:
    virtual ~HttpPostRequest() = default;

    // Moves the transfer on as far as it goes without waiting; true once it has ended.
    virtual bool Poll() = 0;
    // Blocks until the transfer may move on, or `most` has passed; returns at once where the
    // answer can only come between frames (a browser).
    virtual void Wait(std::chrono::milliseconds most) = 0;
    // How it ended; read only after Poll returned true.
    virtual const HttpResponse& Response() const = 0;
};

}  // namespace engine
