// CurlPostRequest: one easy handle in its own multi handle, the body and headers kept with it.
#include "engine/net/CurlPostRequest.h"

#include <curl/curl.h>

#include <ctime>
#include <string>

#include "engine/net/RetryAfter.h"

namespace engine {
namespace {

// The answer's body is not needed; taking it keeps curl from printing it.
std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

// Each header line once; a Retry-After among them is kept.
std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* target) {
    const std::size_t length = size * count;
    if (const auto wait = RetryAfter::FromHeaders({data, length}, std::time(nullptr))) {
        static_cast<HttpResponse*>(target)->RetryAfter = wait;
    }
    return length;
}

}  // namespace

struct CurlPostRequest::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // curl reads the body from here while the transfer runs.
    std::string body;
    char error[CURL_ERROR_SIZE] = {};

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
        curl_slist_free_all(headers);
    }
};

CurlPostRequest::CurlPostRequest(const HttpPost& post, const std::filesystem::path& authorities)
    : transfer_(std::make_unique<Transfer>()) {
    transfer_->multi = curl_multi_init();
    transfer_->easy = curl_easy_init();
    transfer_->headers = curl_slist_append(nullptr, "Content-Type: application/json");
    transfer_->body = post.Body;
    CURL* handle = transfer_->easy;
    if (!transfer_->multi || !handle || !transfer_->headers) {
        response_ = {0, "cannot make a curl handle", std::nullopt};
        done_ = true;
        return;
    }
    curl_easy_setopt(handle, CURLOPT_URL, post.Url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    // A redirect is the server's word that the host is wrong: it is told, never followed.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, transfer_->headers);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, transfer_->body.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(transfer_->body.size()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(post.Timeout.count()));
    // Signals would reach the game's own handlers; the timeout works without them.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, DiscardBody);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &response_);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, transfer_->error);
    if (!authorities.empty()) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, authorities.c_str());
    }
    if (curl_multi_add_handle(transfer_->multi, handle) != CURLM_OK) {
        response_ = {0, "cannot start the transfer", std::nullopt};
        done_ = true;
    }
}

CurlPostRequest::~CurlPostRequest() = default;

bool CurlPostRequest::Poll() {
    if (done_) {
        return true;
    }
    int running = 0;
    const CURLMcode progress = curl_multi_perform(transfer_->multi, &running);
    if (progress != CURLM_OK) {
        response_ = {0, curl_multi_strerror(progress), std::nullopt};
        done_ = true;
        return true;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(transfer_->multi, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            Finish(message->data.result);
        }
    }
    return done_;
}

void CurlPostRequest::Wait(std::chrono::milliseconds most) {
    if (!done_) {
        curl_multi_poll(transfer_->multi, nullptr, 0, static_cast<int>(most.count()), nullptr);
    }
}

void CurlPostRequest::Finish(int code) {
    done_ = true;
    const auto curlCode = static_cast<CURLcode>(code);
    if (curlCode != CURLE_OK) {
        response_.Status = 0;
        response_.RetryAfter.reset();
        response_.Error = *transfer_->error ? transfer_->error : curl_easy_strerror(curlCode);
        return;
    }
    curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &response_.Status);
}

}  // namespace engine
