// CurlGetRequest: one easy handle in its own multi handle; each Poll does what the sockets allow.
#include "engine/net/CurlGetRequest.h"

#include <curl/curl.h>

namespace engine {
namespace {

// Runs one GET without blocking. The constructor prepares an easy handle and adds it to a multi
// handle, Poll moves the transfer on, and Finish sorts its outcome into a result kind. The state
// they share is result_: empty while the transfer runs, and once set, Poll returns true without
// calling curl again. A failed setup fills it in the constructor, so the first Poll already
// reports the end.
constexpr long kFirstHttpErrorStatus = 400;
constexpr long kMaxRedirects = 8;

// The probe needs only the status; taking the body keeps curl from printing it.
std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) {
    // Any other count would make curl stop with CURLE_WRITE_ERROR, which Finish would report as
    // DataProcessingError.
    return size * count;
}

bool IsDataProcessingError(CURLcode code) {
    return code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING ||
           code == CURLE_FILESIZE_EXCEEDED;
}

}  // namespace

struct CurlGetRequest::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    // Curl writes here through a raw pointer, so the buffer lives beside the handle. It starts
    // zeroed, so an empty string means curl left no detail.
    char error[CURL_ERROR_SIZE] = {};

    // The easy handle leaves the multi handle before either is cleaned up, the order libcurl asks
    // for. The null checks cover a constructor that made only one of them.
    ~Transfer() {
        if (multi && easy) {
            curl_multi_remove_handle(multi, easy);
        }
        if (easy) {
            curl_easy_cleanup(easy);
        }
        if (multi) {
            curl_multi_cleanup(multi);
        }
    }
};

CurlGetRequest::CurlGetRequest(const std::string& url, const std::filesystem::path& authorities,
                               std::chrono::milliseconds limit)
    : transfer_(std::make_unique<Transfer>()) {
    transfer_->multi = curl_multi_init();
    transfer_->easy = curl_easy_init();
    CURL* handle = transfer_->easy;
    if (!transfer_->multi || !handle) {
        result_ = HttpGetResult{HttpResultKind::ConnectionError, 0, "cannot make a curl handle"};
        return;
    }
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects are followed, so they need the same limit; one that leads to plain http ends the
    // transfer with an error.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limit.count()));
    // Signals would reach the game's own handlers; the timeout works without them.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, DiscardBody);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, transfer_->error);
    if (!authorities.empty()) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, authorities.c_str());
    }
    // This only queues the transfer; the network work happens in Poll.
    if (curl_multi_add_handle(transfer_->multi, handle) != CURLM_OK) {
        result_ = HttpGetResult{HttpResultKind::ConnectionError, 0, "cannot start the transfer"};
    }
}

// Defaulted here because unique_ptr needs the complete Transfer to delete it.
CurlGetRequest::~CurlGetRequest() = default;

bool CurlGetRequest::Poll() {
    if (result_) {
        return true;
    }
    int running = 0;
    const CURLMcode progress = curl_multi_perform(transfer_->multi, &running);
    if (progress != CURLM_OK) {
        result_ = HttpGetResult{HttpResultKind::ConnectionError, 0, curl_multi_strerror(progress)};
        return true;
    }
    int queued = 0;
    // The end is taken from curl's messages and not from `running`, since only the message carries
    // the result code.
    while (CURLMsg* message = curl_multi_info_read(transfer_->multi, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            Finish(message->data.result);
        }
    }
    return result_.has_value();
}

void CurlGetRequest::Finish(int code) {
    const auto curlCode = static_cast<CURLcode>(code);
    if (curlCode != CURLE_OK) {
        // Prefers curl's detailed text and falls back to the general one for the code.
        const std::string error =
            *transfer_->error ? transfer_->error : curl_easy_strerror(curlCode);
        result_ =
            HttpGetResult{IsDataProcessingError(curlCode) ? HttpResultKind::DataProcessingError
                                                          : HttpResultKind::ConnectionError,
                          0, error};
        return;
    }
    long status = 0;
    curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &status);
    // Curl counts a 404 as a completed transfer, so error statuses must be sorted out here.
    if (status >= kFirstHttpErrorStatus) {
        result_ = HttpGetResult{HttpResultKind::ProtocolError, status,
                                "HTTP status " + std::to_string(status)};
        return;
    }
    result_ = HttpGetResult{HttpResultKind::Success, status, {}};
}

}  // namespace engine
