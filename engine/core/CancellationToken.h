// CancellationSource and CancellationToken: a cancel request shared by the owner of some
// pending work and the waits inside it.
#pragma once

#include <memory>

namespace engine {

class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return flag_ && *flag_; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const bool> flag) : flag_(std::move(flag)) {}
    std::shared_ptr<const bool> flag_;
};

class CancellationSource {
public:
    CancellationSource() : flag_(std::make_shared<bool>(false)) {}
    CancellationToken Token() const { return CancellationToken(flag_); }
    void Cancel() { *flag_ = true; }
    bool IsCancellationRequested() const { return *flag_; }

private:
    std::shared_ptr<bool> flag_;
};

}  // namespace engine
