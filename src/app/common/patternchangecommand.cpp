/*
 * Swaps whole byte snapshots of the settings through a callback, so the command itself never
 * touches the live pattern. The applied_ flag starts true, which turns the redo() that
 * QUndoStack::push makes into a no-op; undo() clears it so that later redos take effect.
 */
#include "app/common/patternchangecommand.h"

#include <utility>

namespace mirevo {

PatternChangeCommand::PatternChangeCommand(const QString& text, const PatternBytes& before,
                                           const PatternBytes& after, quint64 mergeKey, Apply apply)
    : QUndoCommand(text),
      before_(before),
      after_(after),
      mergeKey_(mergeKey),
      apply_(std::move(apply)) {}

void PatternChangeCommand::undo() {
    applied_ = false;
    apply_(before_);
}

void PatternChangeCommand::redo() {
    if (applied_) return;
    applied_ = true;
    apply_(after_);
}

// Keeps its own before_ and takes the newer after_: A to B followed by B to C becomes A to C.
bool PatternChangeCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const PatternChangeCommand*>(other);
    if (next == nullptr || next->mergeKey_ != mergeKey_) return false;
    after_ = next->after_;
    // A drag that ends where it began leaves no step behind.
    if (after_ == before_) setObsolete(true);
    return true;
}

PatternBytes PatternChangeCommand::bytesOf(const PatternSettings& settings) {
    PatternBytes bytes{};
    for (int32_t i = 0; i < PatternSettings::kNumSettings; ++i) bytes[i] = settings.byteValue(i);
    return bytes;
}

void PatternChangeCommand::applyBytes(PatternSettings& settings, const PatternBytes& bytes) {
    for (int32_t i = 0; i < PatternSettings::kNumSettings; ++i) {
        // An index without a setting is skipped.
        if (Setting* s = settings.setting(i)) s->setByteValue(bytes[i]);
    }
}

}  // namespace mirevo
