// Arbitrary bytes as a picture handed to --from-image or Open Picture: the code reader never
// crashes, answers in one line, and a code it finds is text the picture held.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QCoreApplication>

#include "platform/output/picturecodereader.h"

using namespace mirevo;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PictureCodeReader::Result result = PictureCodeReader::fromBytes(bytes);
    using Outcome = PictureCodeReader::Outcome;
    if (result.outcome == Outcome::Found && result.code.isEmpty()) __builtin_trap();
    if (result.outcome != Outcome::Found && !result.code.isEmpty()) __builtin_trap();
    // Whatever is found comes out of the bytes (inflated at most within the file's budget).
    if (result.code.size() > qsizetype(size) && result.code.size() > 1024 * 1024) __builtin_trap();
    if (PictureCodeReader::describe(result).contains(QLatin1Char('\n')) &&
        result.outcome != Outcome::Found)
        __builtin_trap();
    return 0;
}
