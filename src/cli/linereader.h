#pragma once
#include <cstddef>
#include <istream>
#include <string>

namespace mirevo {

namespace cli {

// Lines of a stream with a bound on each: input without an end of line (a pipe that never
// stops) is refused after kMaxLineBytes instead of filling memory.
class LineReader {
public:
    static constexpr size_t kMaxLineBytes = 4096;
    enum class Result { Line, End, TooLong, Failed };

    explicit LineReader(std::istream& in) : in_(in) {}

    // The next line without its '\n' (the last one may lack it).
    Result next(std::string& line);

private:
    std::istream& in_;
};

}  // namespace cli

}  // namespace mirevo
