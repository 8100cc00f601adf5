// HttpGetResult: how a GET ended, in the four classes a caller tells apart, with the error text
// for the log.
#pragma once

#include <string>

namespace engine {

enum class HttpResultKind {
    Success,
    // No answer came: refused, unreachable, timed out, TLS failure, or an address we refuse.
    ConnectionError,
    // An answer came with an HTTP error status (400 and above).
    ProtocolError,
    // An answer came but its body could not be taken (decoding or writing it failed).
    DataProcessingError,
};

struct HttpGetResult {
    HttpResultKind Kind = HttpResultKind::ConnectionError;
    // The HTTP status; 0 when no answer came.
    long Status = 0;
    // Empty on success.
    std::string Error;
};

}  // namespace engine
