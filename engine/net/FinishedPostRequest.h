// FinishedPostRequest: a POST that ended before it began (an address we refuse, no handle), so
// the uploader waits for every request the same way.
#pragma once

#include <utility>

#include "engine/net/HttpPostRequest.h"

namespace engine {

class FinishedPostRequest final : public HttpPostRequest {
public:
    explicit FinishedPostRequest(HttpResponse response) : response_(std::move(response)) {}

    bool Poll() override { return true; }
    void Wait(std::chrono::milliseconds) override {}
    const HttpResponse& Response() const override { return response_; }

private:
    HttpResponse response_;
};

}  // namespace engine
