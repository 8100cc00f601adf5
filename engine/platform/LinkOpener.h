// LinkOpener: hands a web link to the system's browser. Only http and https links are handed
// on; anything else (a file, a script, a mail address) is refused with an error naming it, so a
// mistyped or tampered link in a view never opens something else.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // True when `url` was handed on.
    bool Open(const std::string& url);

    // An http or https link (the scheme in any case) with something after "://", and no space
    // or control character in it.
    static bool IsWebLink(std::string_view url);

protected:
    // `url` is a web link.
    virtual bool OpenWebLink(const std::string& url) = 0;
};

}  // namespace engine
