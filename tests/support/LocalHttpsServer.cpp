// LocalHttpsServer: one connection at a time, read whole, answered as the test asked.
#include "tests/support/LocalHttpsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>

namespace tests {
namespace {

// Runs a TLS listener on one background thread. Start binds the port and spawns Serve, which
// accepts a connection, hands it to Handle and closes it before taking the next. Handle does the
// handshake, reads one request, records it and replies as answer_ says, so a connection carries a
// single request. The mode and the stop and release flags are atomics, while the judge and the
// records are shared with the test's thread under mutex_. Waits for a connection or for request
// data last about 20 ms at a time, so Stop can raise its flag and join.
constexpr int kPollMilliseconds = 20;
// The announced length must match the body: {"status":"Ok"} is 15 bytes. A larger number would
// leave the client waiting for more, a smaller one would cut the JSON.
constexpr const char* kAccepted =
    "HTTP/1.1 200 OK\r\nContent-Length: 15\r\n\r\n{\"status\":\"Ok\"}";
constexpr const char* kFailed = "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n";

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct SslFree {
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};

// The certificate serves as both issuer and subject in the context, as it signs itself.
// X509_add_ext stores a copy, so the extension made here is freed here.
void AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for 127.0.0.1, signed by its own key, valid for a day around now.
std::unique_ptr<X509, CertificateFree> SelfSigned(EVP_PKEY* key) {
    std::unique_ptr<X509, CertificateFree> certificate(X509_new());
    X509* raw = certificate.get();
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(raw, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(raw), 1);
    // Validity starts an hour ago, so a clock slightly behind still accepts the certificate, and
    // ends 86400 seconds from now.
    X509_gmtime_adj(X509_getm_notBefore(raw), -3600);
    X509_gmtime_adj(X509_getm_notAfter(raw), 86400);
    X509_set_pubkey(raw, key);
    X509_NAME* name = X509_get_subject_name(raw);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // The issuer name is copied, so the subject must be filled in first.
    X509_set_issuer_name(raw, name);
    AddExtension(raw, NID_basic_constraints, "critical,CA:TRUE");
    // Clients check a numeric host against the IP alternative names, and Url() uses this address.
    AddExtension(raw, NID_subject_alt_name, "IP:127.0.0.1");
    // The signature covers everything set above, so signing comes last.
    X509_sign(raw, key, EVP_sha256());
    return certificate;
}

// Reads until the headers and the body they announce have come; empty when the client went.
std::string ReadRequest(SSL* ssl, const std::atomic<bool>& stopping) {
    std::string request;
    char buffer[4096];
    std::size_t expected = std::string::npos;
    while (!stopping) {
        const int got = SSL_read(ssl, buffer, sizeof buffer);
        if (got <= 0) {
            // The receive timeout ran out without data: go round again to look at the stop flag.
            // Any other failure discards the partial request.
            if (SSL_get_error(ssl, got) == SSL_ERROR_WANT_READ) {
                continue;
            }
            return {};
        }
        request.append(buffer, static_cast<std::size_t>(got));
        const std::size_t end = request.find("\r\n\r\n");
        if (end == std::string::npos) {
            continue;
        }
        if (expected == std::string::npos) {
            const std::size_t length = request.find("Content-Length: ");
            // With the blank line found at 100 and "Content-Length: 20", the whole is 100 + 4 + 20
            // = 124 bytes. The 16 skipped is the length of the header's name, colon and space.
            // Without that header the body counts as empty.
            expected = end + 4 +
                       (length == std::string::npos ? 0 : std::stoul(request.substr(length + 16)));
        }
        if (request.size() >= expected) {
            return request;
        }
    }
    return {};
}

// Waits, without answering, until the client gives up, the server stops or the wait is
// released; true when released with the client still there.
bool Hang(SSL* ssl, const std::atomic<bool>& stopping, const std::atomic<bool>& released) {
    char buffer[256];
    while (!stopping && !released) {
        // What arrives is dropped; the read is there to notice the client leaving, and its timeout
        // paces the loop.
        const int got = SSL_read(ssl, buffer, sizeof buffer);
        if (got <= 0 && SSL_get_error(ssl, got) != SSL_ERROR_WANT_READ) {
            return false;
        }
    }
    // A stop wins over a release, so no reply is sent while the server goes down.
    return released && !stopping;
}

}  // namespace

LocalHttpsServer::LocalHttpsServer(const std::filesystem::path& folder)
    : certificate_(folder / "server.pem") {
    // A late answer to a client that has gone must fail its write, not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, CertificateFree> certificate = SelfSigned(key.get());
    if (FILE* file = std::fopen(certificate_.c_str(), "w")) {
        PEM_write_X509(file, certificate.get());
        std::fclose(file);
    }
    context_ = SSL_CTX_new(TLS_server_method());
    // The context takes its own references, so the key and certificate may be freed when the
    // constructor ends.
    SSL_CTX_use_certificate(context_, certificate.get());
    SSL_CTX_use_PrivateKey(context_, key.get());
}

LocalHttpsServer::~LocalHttpsServer() {
    // The thread creates its sessions from context_, so it must have ended before the context is
    // freed.
    Stop();
    SSL_CTX_free(context_);
}

bool LocalHttpsServer::Start() {
    Stop();
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    // Lets a restart bind the same port while connections of the previous run linger in TIME_WAIT.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Zero on the first start lets the system choose a port; later starts ask for the one kept in
    // port_.
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 8) != 0) {
        close(listener);
        return false;
    }
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    listener_ = listener;
    // Stop leaves the flag set, so it is cleared before the thread starts, or Serve would return
    // at once.
    stopping_ = false;
    thread_ = std::thread([this, listener] { Serve(listener); });
    return true;
}

void LocalHttpsServer::Stop() {
    // Flag, join, then close: Serve must not poll a descriptor that is already closed. Repeated
    // calls do nothing more.
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    if (listener_ >= 0) {
        close(listener_);
        listener_ = -1;
    }
}

void LocalHttpsServer::Serve(int listener) {
    while (!stopping_) {
        pollfd waiting{listener, POLLIN, 0};
        if (poll(&waiting, 1, kPollMilliseconds) <= 0) {
            continue;
        }
        const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            Handle(connection);
            close(connection);
        }
    }
}

void LocalHttpsServer::Handle(int connection) {
    // Reads wake up now and then, so a stop is seen while a client waits.
    timeval wake{0, kPollMilliseconds * 1000};
    // An expired read shows up as SSL_ERROR_WANT_READ, which ReadRequest and Hang take as a cue to
    // check their flags.
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wake, sizeof wake);
    std::unique_ptr<SSL, SslFree> ssl(SSL_new(context_));
    SSL_set_fd(ssl.get(), connection);
    if (SSL_accept(ssl.get()) <= 0) {
        // OpenSSL's error queue belongs to the thread, and entries left in it would mislead
        // SSL_get_error on the next connection.
        ERR_clear_error();
        return;
    }
    const std::string request = ReadRequest(ssl.get(), stopping_);
    if (request.empty()) {
        return;
    }
    // For "POST /batch HTTP/1.1" the path starts at 5 and the next space is at 11, giving
    // "/batch".
    const std::size_t pathStart = request.find(' ') + 1;
    const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    // Read once, so a SetAnswer during this request affects only later ones.
    const Answer answer = answer_;
    const std::string body = request.substr(request.find("\r\n\r\n") + 4);
    if (answer == Answer::Judge) {
        Judge judge;
        {
            // The judge is copied under the lock and called outside it, so it may itself call
            // methods that take mutex_, such as Requests().
            std::lock_guard lock(mutex_);
            judge = judge_;
        }
        const Verdict verdict = judge(engine::Json::parse(body, nullptr, false));
        // Recorded before the reply goes out, so a client that has its answer finds the request
        // already counted.
        Record(path, body, verdict.Status >= 200 && verdict.Status < 300);
        const std::string reply = "HTTP/1.1 " + std::to_string(verdict.Status) +
                                  " Judged\r\nContent-Length: 0\r\n" + verdict.Headers + "\r\n";
        SSL_write(ssl.get(), reply.data(), static_cast<int>(reply.size()));
        SSL_shutdown(ssl.get());
        return;
    }
    Record(path, body, answer == Answer::Accept);
    if (answer == Answer::Hang) {
        // A flag nobody sets: only the client leaving or a stop ends this wait.
        const std::atomic<bool> never{false};
        Hang(ssl.get(), stopping_, never);
        return;
    }
    // Start and Stop leave released_ set, so after one Release later held requests pass straight
    // through.
    if (answer == Answer::Hold && !Hang(ssl.get(), stopping_, released_)) {
        return;
    }
    const std::string reply = answer == Answer::Fail ? kFailed : kAccepted;
    SSL_write(ssl.get(), reply.data(), static_cast<int>(reply.size()));
    SSL_shutdown(ssl.get());
}

void LocalHttpsServer::SetJudge(Judge judge) {
    {
        std::lock_guard lock(mutex_);
        judge_ = std::move(judge);
    }
    // Switched only after the judge is stored, so Handle does not pick Judge mode and find an
    // empty function.
    answer_ = Answer::Judge;
}

void LocalHttpsServer::Record(const std::string& path, const std::string& body, bool accepted) {
    std::lock_guard lock(mutex_);
    ++requests_;
    paths_.push_back(path);
    if (!accepted) {
        return;
    }
    // Bad JSON gives a discarded value instead of an exception; it fails the object test below but
    // is still kept in bodies_.
    engine::Json json = engine::Json::parse(body, nullptr, false);
    if (json.is_object() && json.contains("batch")) {
        for (const engine::Json& event : json["batch"]) {
            uuids_.insert(event.value("uuid", ""));
        }
    }
    bodies_.push_back(std::move(json));
}

int LocalHttpsServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// The copy is made under the lock, so the caller can examine it while the server thread goes on
// recording.
std::set<std::string> LocalHttpsServer::Uuids() const {
    std::lock_guard lock(mutex_);
    return uuids_;
}

std::vector<engine::Json> LocalHttpsServer::Bodies() const {
    std::lock_guard lock(mutex_);
    return bodies_;
}

std::vector<std::string> LocalHttpsServer::Paths() const {
    std::lock_guard lock(mutex_);
    return paths_;
}

}  // namespace tests
