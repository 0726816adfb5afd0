/*
 * Swaps Qt's message handler for one that keeps the first libpng line and forwards other messages
 * to the handler it replaced. The handler is a static function, so it finds the live object
 * through a file-level atomic pointer. Destruction puts the old handler back before clearing that
 * pointer.
 */
#include "platform/output/decodermessages.h"

#include <atomic>

namespace mirevo {

namespace {
std::mutex& handlerLock() {
    static std::mutex lock;
    return lock;
}
// Read by the handler on whichever thread logs.
std::atomic<DecoderMessages*> current{nullptr};
std::atomic<QtMessageHandler> passOn{nullptr};
std::mutex textLock;
}  // namespace

DecoderMessages::DecoderMessages() : hold_(handlerLock()) {
    current = this;
    previous_ = qInstallMessageHandler(&DecoderMessages::handle);
    passOn = previous_;
}

DecoderMessages::~DecoderMessages() {
    qInstallMessageHandler(previous_);
    // Another thread may still be inside the handler: the lock lets it finish writing to this
    // object, and later ones find null.
    const std::lock_guard<std::mutex> hold(textLock);
    current = nullptr;
    passOn = nullptr;
}

QString DecoderMessages::first() const {
    const std::lock_guard<std::mutex> hold(textLock);
    return first_;
}

void DecoderMessages::handle(QtMsgType type, const QMessageLogContext& context,
                             const QString& text) {
    static const QString kPrefixes[] = {QStringLiteral("libpng warning: "),
                                        QStringLiteral("libpng error: ")};
    for (const QString& prefix : kPrefixes)
        if (text.startsWith(prefix)) {
            const std::lock_guard<std::mutex> hold(textLock);
            if (DecoderMessages* to = current.load(); to && to->first_.isEmpty())
                to->first_ = text.mid(prefix.size());
            // Later libpng lines are dropped too, not forwarded.
            return;
        }
    if (const QtMessageHandler previous = passOn.load())
        previous(type, context, text);
    else
        qt_message_output(type, context, text);
}

}  // namespace mirevo
