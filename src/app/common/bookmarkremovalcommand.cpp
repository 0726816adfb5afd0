/*
 * Both directions swap in a whole stored list rather than editing single entries.
 */
#include "app/common/bookmarkremovalcommand.h"

#include "app/common/patternworkspace.h"

namespace mirevo {

BookmarkRemovalCommand::BookmarkRemovalCommand(PatternWorkspace& workspace, BookmarkList before,
                                               BookmarkList after, const QString& text)
    : QUndoCommand(text),
      workspace_(workspace),
      before_(std::move(before)),
      after_(std::move(after)) {}

void BookmarkRemovalCommand::undo() { workspace_.replaceBookmarks(before_); }
// QUndoStack::push calls redo, so pushing the command already puts the after list in place.
void BookmarkRemovalCommand::redo() { workspace_.replaceBookmarks(after_); }

}  // namespace mirevo
