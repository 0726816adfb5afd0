#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include <QUndoCommand>

#include "core/model/patternsettings.h"

namespace mirevo {

using PatternBytes = std::array<uint8_t, PatternSettings::kNumSettings>;

// One step of the pattern's history: the settings' bytes before and after. The change is
// already applied when the command is pushed, so the first redo does nothing.
class PatternChangeCommand : public QUndoCommand {
public:
    using Apply = std::function<void(const PatternBytes&)>;

    // A nonzero `mergeKey` joins consecutive steps with the same key into one.
    PatternChangeCommand(const QString& text, const PatternBytes& before, const PatternBytes& after,
                         quint64 mergeKey, Apply apply);

    void undo() override;
    void redo() override;
    int id() const override { return mergeKey_ != 0 ? kMergingId : -1; }
    bool mergeWith(const QUndoCommand* other) override;

    const PatternBytes& before() const { return before_; }
    const PatternBytes& after() const { return after_; }

    static PatternBytes bytesOf(const PatternSettings& settings);
    static void applyBytes(PatternSettings& settings, const PatternBytes& bytes);

private:
    static constexpr int kMergingId = 1;
    PatternBytes before_;
    PatternBytes after_;
    quint64 mergeKey_;
    Apply apply_;
    bool applied_ = true;
};

}  // namespace mirevo
