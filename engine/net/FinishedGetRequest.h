// FinishedGetRequest: a GET that ended before it began (an address we refuse, no network
// service), so callers wait for every request the same way.
#pragma once

#include <utility>

#include "engine/net/HttpGetRequest.h"

namespace engine {

class FinishedGetRequest final : public HttpGetRequest {
public:
    explicit FinishedGetRequest(HttpGetResult result) : result_(std::move(result)) {}

    bool Poll() override { return true; }
    const HttpGetResult& Result() const override { return result_; }

private:
    HttpGetResult result_;
};

}  // namespace engine
