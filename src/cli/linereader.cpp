/*
 * Reads bytes straight from the stream's buffer up to a newline, setting the stream's own state
 * bits at the end or on an exception, so the next call sees them.
 */
#include "cli/linereader.h"

#include <streambuf>

namespace mirevo {

namespace cli {

LineReader::Result LineReader::next(std::string& line) {
    line.clear();
    std::streambuf* buffer = in_.rdbuf();
    if (!buffer || !in_.good()) return in_.bad() ? Result::Failed : Result::End;
    using Traits = std::streambuf::traits_type;
    for (;;) {
        Traits::int_type c;
        try {
            c = buffer->sbumpc();
        } catch (...) {
            in_.setstate(std::ios::badbit);
            return Result::Failed;
        }
        if (Traits::eq_int_type(c, Traits::eof())) {
            in_.setstate(std::ios::eofbit);
            // "a\nb" yields a, then b, then End; "a\n" yields no extra empty line.
            return line.empty() ? Result::End : Result::Line;
        }
        if (Traits::to_char_type(c) == '\n') return Result::Line;
        // The newline test comes first, so a line of exactly 4096 bytes still passes.
        if (line.size() == kMaxLineBytes) return Result::TooLong;
        line.push_back(Traits::to_char_type(c));
    }
}

}  // namespace cli

}  // namespace mirevo
