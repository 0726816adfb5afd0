#pragma once
#include <QUndoCommand>

#include "core/codes/bookmarklist.h"

namespace mirevo {

class PatternWorkspace;

// A delete from the bookmark library (or an import into it) as a step of the window's history:
// undo puts the library back as it was before. Thumbnails are shared, so holding both lists costs little.
class BookmarkRemovalCommand : public QUndoCommand {
public:
    BookmarkRemovalCommand(PatternWorkspace& workspace, BookmarkList before, BookmarkList after,
                           const QString& text);

    void undo() override;
    void redo() override;

private:
    PatternWorkspace& workspace_;
    BookmarkList before_;
    BookmarkList after_;
};

}  // namespace mirevo
