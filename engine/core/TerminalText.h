// TerminalText: text that came from a file, made safe to print on a terminal. A file's names and
// values end up in the messages the commands and the log print, and a control character in them
// (an escape, a carriage return, a C1 control such as U+009B) would let the file move the
// cursor, recolour or retitle the user's terminal, or overwrite what was printed before it.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class TerminalText {
public:
    // `text` with every control character written out: "\n", "\r" and "\t" as such, the other
    // ASCII controls and DEL as "\x1b", the C1 controls as "\u009b", and each byte that is no
    // part of valid UTF-8 as "\xff". Printable UTF-8 (the palette's symbols) stays as it is.
    static std::string Escape(std::string_view text);
};

}  // namespace engine
