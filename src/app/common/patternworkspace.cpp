/*
 * Keeps the current pattern, the bookmark library and one undo stack that serves both. Pattern
 * edits are made in place and reported through changed(), which records a step by comparing the
 * settings' bytes with knownBytes_ and then signals. Deletions and bulk additions build an altered
 * list and push it as a command, while a single addition or a rename is stored at once without a
 * step. storeBookmarks() merges with the library file, refreshes the short list in the preferences
 * and signals last.
 */
#include "app/common/patternworkspace.h"

#include <algorithm>

#include <QPointer>
#include <QUndoStack>

#include "app/common/bookmarkremovalcommand.h"
#include "app/common/localizedstrings.h"
#include "app/common/settingtexts.h"
#include "core/codes/patterncodes.h"
#include "core/prefs/preferences.h"
#include "platform/output/imagethumbnailcodec.h"
#include "platform/store/bookmarklibraryfile.h"
#include "platform/store/preferencesnotifier.h"

namespace mirevo {

namespace {
// The library's file; on the first start without one, the list the preferences held moves into
// it. Bookmarks an older Mirevo added to that list since are taken in as well, at the front.
BookmarkList storedBookmarks(const Preferences& preferences, std::string& libraryText) {
    ImageThumbnailCodec::install();  // stored thumbnails decode only with it
    using File = BookmarkLibraryFile;
    const BookmarkList older = preferences.bookmarkList(
        File::kMaxBookmarks, File::kNameLength, File::kFormatId, File::kFormatRevision,
        File::kFormatChecksum);
    const auto text = BookmarkLibraryFile::read();
    if (!text) {
        libraryText = BookmarkList::toText(older);
        BookmarkLibraryFile::write(libraryText);
        return older;
    }
    libraryText = *text;
    BookmarkList library = BookmarkLibraryFile::listFromText(*text);
    if (BookmarkLibraryFile::takeInOlder(library, older)) {
        // Merged against the text just read. If the write fails, libraryText keeps that text while
        // the returned list holds the older bookmarks too, so the next storeBookmarks() offers
        // them again as additions.
        const auto stored = BookmarkLibraryFile::writeMerged(*text, BookmarkList::toText(library));
        if (stored) {
            libraryText = *stored;
            library = BookmarkLibraryFile::listFromText(*stored);
        }
    }
    return library;
}
}  // namespace

PatternWorkspace::PatternWorkspace(Preferences& preferences, QObject* parent)
    : QObject(parent),
      preferences_(preferences),
      bookmarks_(storedBookmarks(preferences, libraryText_)),
      undoStack_(new QUndoStack(this)),
      notifier_(new PreferencesNotifier(preferences, this)) {
    if (preferences_.startupTileStyle() == 2) {
        document_.settings().randomize();
    } else {
        document_.load();
    }
    // The baseline is taken once the start-up pattern is in place, so loading or randomizing it is
    // not itself an undoable step.
    knownBytes_ = PatternChangeCommand::bytesOf(document_.settings());
    // Qt accepts an undo limit only while the stack is empty, so this comes before any push.
    undoStack_->setUndoLimit(kHistoryLimit);
    connect(notifier_, &PreferencesNotifier::appearanceChanged, this,
            &PatternWorkspace::appearanceChanged);
}

PatternWorkspace::~PatternWorkspace() = default;

// ---- the pattern -----------------------------------------------------------------------------

void PatternWorkspace::changed(Change what, const QString& step, quint64 mergeKey) {
    // Animated frames leave knownBytes_ alone, so a recordStep() after thirty frames makes one
    // step from the pattern before the first frame to the one after the last. The signal goes out
    // even when the bytes turn out equal and no step is recorded.
    if (what == Change::Replaced || what == Change::Adjusted)
        recordStep(step.isEmpty() ? LocalizedStrings::text("kStepChangePattern") : step, mergeKey);
    emit patternChanged(what);
}

bool PatternWorkspace::applyCode(const QString& code, const QString& step) {
    // Applied to a copy first, so a code that does not read leaves the pattern as it was.
    PatternSettings trial = document_.settings();
    if (!PatternCodes::applyCode(trial, code.toStdString())) return false;
    document_.settings() = trial;
    changed(Change::Replaced, step);
    return true;
}

void PatternWorkspace::recordStep(const QString& step, quint64 mergeKey) {
    const PatternBytes now = PatternChangeCommand::bytesOf(document_.settings());
    if (now == knownBytes_) return;
    const PatternBytes before = knownBytes_;
    // Updated before the push, which emits the stack's signals: a listener that recorded again
    // from there would find nothing new.
    knownBytes_ = now;
    // The callback lives as long as its command, so it holds a guarded pointer rather than a bare
    // this.
    QPointer<PatternWorkspace> self(this);
    undoStack_->push(
        new PatternChangeCommand(step, before, now, mergeKey, [self](const PatternBytes& bytes) {
            if (self) self->applyFromHistory(bytes);
        }));
}

void PatternWorkspace::applyFromHistory(const PatternBytes& bytes) {
    PatternChangeCommand::applyBytes(document_.settings(), bytes);
    // Without this the next recordStep() would compare against the bytes from before the undo and
    // record the undo as an edit. The signal is emitted directly, not through changed(), so no
    // step is pushed while the stack is moving.
    knownBytes_ = bytes;
    emit patternChanged(Change::Recalled);
}

void PatternWorkspace::undo() { undoStack_->undo(); }
void PatternWorkspace::redo() { undoStack_->redo(); }

void PatternWorkspace::save() { document_.save(); }

int PatternWorkspace::functionIndex() const {
    return document_.settings().byteValue(SettingIndex::Function);
}

// Empty without a catalogue or when the index lies past its entries; proposedFileName() then
// offers the bare prefix.
QString PatternWorkspace::functionKeyName() const {
    if (!document_.catalogue()) return {};
    const auto& entries = document_.catalogue()->entries();
    const auto i = static_cast<size_t>(functionIndex());
    return i < entries.size() ? QString::fromStdString(entries[i].name()) : QString();
}

QString PatternWorkspace::fileNameStem() const {
    return QString::fromStdString(PatternCodes::fileNameStem(document_.settings()));
}

QString PatternWorkspace::summary() const {
    return QString::fromStdString(PatternCodes::summary(document_.settings()));
}

QString PatternWorkspace::fullDescription(const QString& separator) const {
    return SettingTexts::description(document_.settings(), separator, preferences_.useGrayScale());
}

QString PatternWorkspace::magicCode() const {
    return QString::fromStdString(PatternCodes::encode(document_.settings()));
}

QString PatternWorkspace::proposedFileName() const {
    const QString prefix = QString::fromStdString(preferences_.fileNamePrefix());
    if (!prefix.isEmpty()) return prefix + functionKeyName();
    return fileNameStem();
}

// ---- bookmarks -------------------------------------------------------------------------------

bool PatternWorkspace::isBookmarked() const {
    return bookmarks_.hasBookmarkItemWithMagicCode(PatternCodes::encode(document_.settings()));
}

PatternWorkspace::Added PatternWorkspace::addBookmark(const Bookmark& bookmark) {
    // Tested before the insertion, so a duplicate reports Known even when the list is full.
    if (bookmarks_.hasBookmarkItemWithMagicCode(bookmark.magicCodeString())) return Added::Known;
    if (!bookmarks_.insertAt(0, bookmark)) return Added::Full;
    storeBookmarks();
    return Added::Yes;
}

bool PatternWorkspace::renameBookmark(uint64_t index, const QString& name) {
    if (!bookmarks_.rename(index, name.toStdString())) return false;
    storeBookmarks();
    return true;
}

void PatternWorkspace::removeBookmark(uint64_t index) {
    if (index >= bookmarks_.count()) return;
    // The edit is made on a copy because the command needs the untouched bookmarks_ as its before
    // state.
    BookmarkList after = bookmarks_;
    after.removeAt(index);
    changeBookmarksAsStep(std::move(after), LocalizedStrings::text("kStepDeleteBookmark"));
}

void PatternWorkspace::removeBookmarks(const std::vector<uint64_t>& indices) {
    // Flags per position absorb repeats and stray indices: with ten bookmarks, 5, 2, 2, 99 marks
    // positions 2 and 5 and counts two.
    std::vector<bool> doomed(bookmarks_.count(), false);
    uint64_t n = 0;
    for (const uint64_t i : indices)
        if (i < doomed.size() && !doomed[i]) {
            doomed[i] = true;
            ++n;
        }
    if (n == 0) return;
    // A single deletion goes through removeBookmark() so that the step gets the singular title.
    if (n == 1) {
        removeBookmark(static_cast<uint64_t>(std::find(doomed.begin(), doomed.end(), true) -
                                             doomed.begin()));
        return;
    }
    BookmarkList after = bookmarks_;
    // Runs from the back so that the positions still to be removed stay valid: taking out 2 first
    // would move 5 to 4.
    for (uint64_t i = doomed.size(); i-- > 0;)
        if (doomed[i]) after.removeAt(i);
    changeBookmarksAsStep(std::move(after), LocalizedStrings::text("kStepDeleteBookmarks"));
}

PatternWorkspace::Additions PatternWorkspace::addBookmarks(const std::vector<Bookmark>& bookmarks,
                                                           const QString& step) {
    Additions result;
    BookmarkList after = bookmarks_;
    // Checks run against the growing copy, so a code repeated within the input counts as known the
    // second time. Inserting at result.added keeps the input's order: A, B, C into a list holding
    // only B gives A, C, B, with two added and one known.
    for (const Bookmark& bookmark : bookmarks) {
        if (after.hasBookmarkItemWithMagicCode(bookmark.magicCodeString()))
            ++result.known;
        else if (after.insertAt(result.added, bookmark))
            ++result.added;
        else
            ++result.refused;
    }
    if (result.added > 0) changeBookmarksAsStep(std::move(after), step);
    return result;
}

void PatternWorkspace::clearBookmarks() {
    if (bookmarks_.count() == 0) return;
    BookmarkList after = bookmarks_;
    after.clear();
    changeBookmarksAsStep(std::move(after), LocalizedStrings::text("kStepDeleteBookmarks"));
}

// Serves additions as well as removals, whatever the command's name says. QUndoStack::push calls
// the command's redo() at once, so bookmarks_ is not assigned here.
void PatternWorkspace::changeBookmarksAsStep(BookmarkList after, const QString& step) {
    undoStack_->push(new BookmarkRemovalCommand(*this, bookmarks_, std::move(after), step));
}

void PatternWorkspace::replaceBookmarks(const BookmarkList& list) {
    bookmarks_ = list;
    storeBookmarks();
}

void PatternWorkspace::storeBookmarks() {
    // Another copy's additions and removals since come in too, so neither copy loses any.
    const std::string mine = BookmarkList::toText(bookmarks_);
    // libraryText_ is the common base that tells this copy's changes from another's, so it moves
    // on only after a successful write. On failure both it and bookmarks_ stay, and the next store
    // tries the same difference again.
    if (const auto stored = BookmarkLibraryFile::writeMerged(libraryText_, mine)) {
        libraryText_ = *stored;
        // The merge brought in something else, so the list is read back; positions a caller noted
        // before the store may no longer match.
        if (*stored != mine)
            bookmarks_ = BookmarkLibraryFile::listFromText(*stored);
    }
    BookmarkList front(kStoredListItems, kBookmarkNameLength, BookmarkLibraryFile::kFormatId,
                       BookmarkLibraryFile::kFormatRevision, BookmarkLibraryFile::kFormatChecksum);
    // Copies from the front until the short list is full or the library runs out.
    // storedBookmarks() reads this list at the next start, so it has to follow deletions too.
    for (uint64_t i = 0; i < bookmarks_.count() && !front.isFull(); ++i)
        front.insertAt(front.count(), *bookmarks_.at(i));
    preferences_.setBookmarkList(front);
    emit bookmarksChanged();
}

}  // namespace mirevo
