// LocalHttpsServer: a small HTTPS server of the tests on 127.0.0.1, with a self-signed
// certificate made for it, that answers requests as a test tells it (accept, fail with 500,
// never answer, or accept once the test releases it) and keeps what arrived: the paths, the
// bodies and the event uuids, each uuid counted once as the real batch endpoint counts them.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"

struct ssl_ctx_st;

namespace tests {

class LocalHttpsServer {
public:
    enum class Answer { Accept, Fail, Hang, Hold, Judge };
    // The status for a request's body, and the header lines to send with it ("Name: value\r\n").
    struct Verdict {
        int Status = 200;
        std::string Headers;
    };
    using Judge = std::function<Verdict(const engine::Json& body)>;

    // Writes the certificate to `folder`/server.pem, the file the client trusts.
    explicit LocalHttpsServer(const std::filesystem::path& folder);
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;
    ~LocalHttpsServer();

    // Listens on a free port the first time, on the same port after a Stop.
    bool Start();
    // Down: nothing listens any more.
    void Stop();
    void SetAnswer(Answer answer) { answer_ = answer; }
    // Each request answered as `judge` says; a 2xx counts as accepted.
    void SetJudge(Judge judge);
    // A held request is accepted from now on, if its client still waits.
    void Release() { released_ = true; }

    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_); }
    const std::filesystem::path& CertificateFile() const { return certificate_; }

    // Every request that arrived whole, answered or not.
    int Requests() const;
    // The uuids of the events of accepted batches, each once.
    std::set<std::string> Uuids() const;
    // The bodies of the accepted batches, in order.
    std::vector<engine::Json> Bodies() const;
    std::vector<std::string> Paths() const;

private:
    void Serve(int listener);
    void Handle(int connection);
    void Record(const std::string& path, const std::string& body, bool accepted);

    std::filesystem::path certificate_;
    ssl_ctx_st* context_ = nullptr;
    int port_ = 0;
    int listener_ = -1;
    std::atomic<Answer> answer_{Answer::Accept};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> released_{false};
    Judge judge_;
    std::thread thread_;

    mutable std::mutex mutex_;
    int requests_ = 0;
    std::set<std::string> uuids_;
    std::vector<engine::Json> bodies_;
    std::vector<std::string> paths_;
};

}  // namespace tests
