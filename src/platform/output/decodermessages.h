#pragma once
#include <mutex>

#include <QString>
#include <QtMessageHandler>

namespace mirevo {

// Holds back what libpng says through Qt about a damaged picture while one is decoded, so the
// caller can say what was wrong in one line of its own instead of libpng's several. Any other
// message passes on as it was. One decode at a time holds it: Qt's handler is the process's.
class DecoderMessages {
public:
    DecoderMessages();
    ~DecoderMessages();
    DecoderMessages(const DecoderMessages&) = delete;
    DecoderMessages& operator=(const DecoderMessages&) = delete;

    // The first thing the decoder said, without libpng's "warning: " or "error: " prefix;
    // empty when it said nothing.
    QString first() const;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    std::unique_lock<std::mutex> hold_;
    QtMessageHandler previous_;
    QString first_;
};

}  // namespace mirevo
