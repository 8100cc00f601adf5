// BenchWindow: opened only where a display is; figures without one are skipped with the reason.
#include "bench/BenchWindow.h"

namespace bench {

std::unique_ptr<BenchWindow> BenchWindow::Open(std::string* why) {
    if (!engine::SdlContext::DisplayAvailable()) {
        *why = "no display; bench/run gives one when Xvfb is installed";
        return nullptr;
    }
    std::unique_ptr<BenchWindow> bench(new BenchWindow());
    if (!bench->context_.Ok()) {
        *why = bench->context_.Error();
        return nullptr;
    }
    bench->window_ = engine::SdlWindow::Open({}, why);
    if (!bench->window_) {
        return nullptr;
    }
    return bench;
}

}  // namespace bench
