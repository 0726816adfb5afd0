<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="kstrCreatedItemName">
        <source>kstrCreatedItemName</source>
        <translation>pattern</translation>
    </message>
    <message id="kMagicCodeDisplayName">
        <source>kMagicCodeDisplayName</source>
        <translation>magic code</translation>
    </message>
    <message id="kLoadBookmarkButtonTxt">
        <source>kLoadBookmarkButtonTxt</source>
        <translation>Load Pattern</translation>
    </message>
    <message id="kSaveBookmarkButtonTxt">
        <source>kSaveBookmarkButtonTxt</source>
        <translation>Bookmark This Pattern</translation>
    </message>
    <message id="kClearSelectedBookmarkButtonTxt">
        <source>kClearSelectedBookmarkButtonTxt</source>
        <translation>Remove Selected</translation>
    </message>
    <message id="kClearAllBookmarkButtonTxt">
        <source>kClearAllBookmarkButtonTxt</source>
        <translation>Remove All</translation>
    </message>
    <message id="kMagicCodePlaceholder">
        <source>kMagicCodePlaceholder</source>
        <translation>Type or paste a %1</translation>
    </message>
    <message id="kMagicCodePromptText0">
        <source>kMagicCodePromptText0</source>
        <translation>Every %1 has a magic code that makes it again, here or on any other computer running Mirevo.</translation>
    </message>
    <message id="kMagicCodePromptText1Full">
        <source>kMagicCodePromptText1Full</source>
        <translation>Pick a bookmarked %1 below and press “%2”. %3 of %4 bookmarks are in use.</translation>
    </message>
    <message id="kMagicCodePromptText1Empty">
        <source>kMagicCodePromptText1Empty</source>
        <translation>No bookmarks yet: bookmark the current %1 to keep it here, then pick it later and press “%2”.</translation>
    </message>
    <message id="kMagicCodePromptText2">
        <source>kMagicCodePromptText2</source>
        <translation>Or type or paste a %2 of %1 characters above and press “%3”.</translation>
    </message>
    <message id="kErrMagicCode_FMT">
        <source>kErrMagicCode_FMT</source>
        <translation>kErrMagicCode_%1</translation>
    </message>
    <message id="kErrMagicCode_101">
        <source>kErrMagicCode_101</source>
        <translation>This is not a %1: it may hold only the letters a c d e f g h j k m p r s t w x (in either case) and dashes.</translation>
    </message>
    <message id="kErrMagicCode_102">
        <source>kErrMagicCode_102</source>
        <translation>A %1 has exactly %2 characters, dashes included.</translation>
    </message>
    <message id="kErrMagicCode_103">
        <source>kErrMagicCode_103</source>
        <translation>This %1 is not one this version of Mirevo can load: its codes start with “%2”.</translation>
    </message>
    <message id="kShareMenuCopy">
        <source>kShareMenuCopy</source>
        <translation>Copy Picture and Description</translation>
    </message>
    <message id="kShareMenuCopyLink">
        <source>kShareMenuCopyLink</source>
        <translation>Copy Link</translation>
    </message>
    <message id="kShareMenuSaveToPictures">
        <source>kShareMenuSaveToPictures</source>
        <translation>Save to Pictures Folder</translation>
    </message>
    <message id="kShareMenuOpenInViewer">
        <source>kShareMenuOpenInViewer</source>
        <translation>Open in Image Viewer</translation>
    </message>
    <message id="kShareMenuEmail">
        <source>kShareMenuEmail</source>
        <translation>E-mail Picture…</translation>
    </message>
    <message id="kShareEmailSubject_FMT">
        <source>kShareEmailSubject_FMT</source>
        <translation>A %1 made with %2</translation>
    </message>
    <message id="kShareFailed_Title">
        <source>kShareFailed_Title</source>
        <translation>Could not share the picture</translation>
    </message>
    <message id="kShareFailed_FMT">
        <source>kShareFailed_FMT</source>
        <translation>No program on this computer took the picture at %1. It is saved there; open or send it by hand.</translation>
    </message>
    <message id="kCancelBookmarkButtonTxt">
        <source>kCancelBookmarkButtonTxt</source>
        <translation>Cancel</translation>
    </message>
    <message id="kSavedTo_FMT">
        <source>kSavedTo_FMT</source>
        <translation>Saved to %1</translation>
    </message>
    <message id="kMenuBookmarkLibrary">
        <source>kMenuBookmarkLibrary</source>
        <translation>Bookmark Library…</translation>
    </message>
    <message id="kLibraryWindowTitle">
        <source>kLibraryWindowTitle</source>
        <translation>Bookmark Library</translation>
    </message>
    <message id="kLibraryFilterPlaceholder">
        <source>kLibraryFilterPlaceholder</source>
        <translation>Filter by name</translation>
    </message>
    <message id="kLibraryFilterName">
        <source>kLibraryFilterName</source>
        <translation>Filter bookmarks by name</translation>
    </message>
    <message id="kLibraryOrderLabel">
        <source>kLibraryOrderLabel</source>
        <translation>Sort:</translation>
    </message>
    <message id="kLibraryOrderName">
        <source>kLibraryOrderName</source>
        <translation>Sort order</translation>
    </message>
    <message id="kLibraryOrderNewest">
        <source>kLibraryOrderNewest</source>
        <translation>Newest First</translation>
    </message>
    <message id="kLibraryOrderByName">
        <source>kLibraryOrderByName</source>
        <translation>Name A–Z</translation>
    </message>
    <message id="kLibraryListName">
        <source>kLibraryListName</source>
        <translation>Bookmarks</translation>
    </message>
    <message id="kLibraryOpenButton">
        <source>kLibraryOpenButton</source>
        <translation>Open</translation>
    </message>
    <message id="kLibraryDeleteButton">
        <source>kLibraryDeleteButton</source>
        <translation>Delete</translation>
    </message>
    <message id="kLibraryImportButton">
        <source>kLibraryImportButton</source>
        <translation>Import…</translation>
    </message>
    <message id="kLibraryExportButton">
        <source>kLibraryExportButton</source>
        <translation>Export…</translation>
    </message>
    <message id="kDeleteBookmarksTitle">
        <source>kDeleteBookmarksTitle</source>
        <translation>Delete %1 bookmarks?</translation>
    </message>
    <message id="kLibraryCountNone">
        <source>kLibraryCountNone</source>
        <translation>No bookmarks</translation>
    </message>
    <message id="kLibraryCountOne">
        <source>kLibraryCountOne</source>
        <translation>1 bookmark</translation>
    </message>
    <message id="kLibraryCount_FMT">
        <source>kLibraryCount_FMT</source>
        <translation>%1 bookmarks</translation>
    </message>
    <message id="kLibraryCountFiltered_FMT">
        <source>kLibraryCountFiltered_FMT</source>
        <translation>%1 of %2 bookmarks</translation>
    </message>
    <message id="kStepImportBookmarks">
        <source>kStepImportBookmarks</source>
        <translation>Import Bookmarks</translation>
    </message>
    <message id="kImportPanelTitle">
        <source>kImportPanelTitle</source>
        <translation>Import Bookmarks</translation>
    </message>
    <message id="kImportPanelFilter">
        <source>kImportPanelFilter</source>
        <translation>Pictures (*.png *.jpg *.jpeg *.webp *.tif *.tiff)</translation>
    </message>
    <message id="kExportPanelTitle">
        <source>kExportPanelTitle</source>
        <translation>Export Bookmarks to a Folder</translation>
    </message>
    <message id="kImportProgress">
        <source>kImportProgress</source>
        <translation>Importing bookmarks…</translation>
    </message>
    <message id="kExportProgress">
        <source>kExportProgress</source>
        <translation>Exporting bookmarks…</translation>
    </message>
    <message id="kImportDoneTitle">
        <source>kImportDoneTitle</source>
        <translation>Import finished</translation>
    </message>
    <message id="kExportDoneTitle">
        <source>kExportDoneTitle</source>
        <translation>Export finished</translation>
    </message>
    <message id="kImportedOne">
        <source>kImportedOne</source>
        <translation>Imported 1 bookmark</translation>
    </message>
    <message id="kImported_FMT">
        <source>kImported_FMT</source>
        <translation>Imported %1 bookmarks</translation>
    </message>
    <message id="kImportKnownOne">
        <source>kImportKnownOne</source>
        <translation>1 was already in the library</translation>
    </message>
    <message id="kImportKnown_FMT">
        <source>kImportKnown_FMT</source>
        <translation>%1 were already in the library</translation>
    </message>
    <message id="kImportNoPatternOne">
        <source>kImportNoPatternOne</source>
        <translation>1 file carries no pattern</translation>
    </message>
    <message id="kImportNoPattern_FMT">
        <source>kImportNoPattern_FMT</source>
        <translation>%1 files carry no pattern</translation>
    </message>
    <message id="kImportRefusedOne">
        <source>kImportRefusedOne</source>
        <translation>1 did not fit into the full library</translation>
    </message>
    <message id="kImportRefused_FMT">
        <source>kImportRefused_FMT</source>
        <translation>%1 did not fit into the full library</translation>
    </message>
    <message id="kExportedOne">
        <source>kExportedOne</source>
        <translation>Exported 1 bookmark to %1</translation>
    </message>
    <message id="kExported_FMT">
        <source>kExported_FMT</source>
        <translation>Exported %1 bookmarks to %2</translation>
    </message>
    <message id="kExportFailedOne">
        <source>kExportFailedOne</source>
        <translation>1 could not be written</translation>
    </message>
    <message id="kExportFailed_FMT">
        <source>kExportFailed_FMT</source>
        <translation>%1 could not be written</translation>
    </message>
    <message id="kLibraryEmptyHint">
        <source>kLibraryEmptyHint</source>
        <translation>No bookmarks yet. File → Save to Bookmarks (Ctrl+D) keeps the current pattern here; Import… takes pictures Mirevo made, or drop them on this window.</translation>
    </message>
    <message id="kLibraryNoMatch_FMT">
        <source>kLibraryNoMatch_FMT</source>
        <translation>No bookmark’s name contains “%1”.</translation>
    </message>
    <message id="kBookmarkPopover_A11y">
        <source>kBookmarkPopover_A11y</source>
        <translation>Bookmarks</translation>
    </message>
    <message id="kBookmarkPopover_Code_A11y">
        <source>kBookmarkPopover_Code_A11y</source>
        <translation>Magic code</translation>
    </message>
    <message id="kBookmarkPopover_List_A11y">
        <source>kBookmarkPopover_List_A11y</source>
        <translation>Bookmarked patterns</translation>
    </message>
    <message id="kBookmarkPopover_CodeValid_A11y">
        <source>kBookmarkPopover_CodeValid_A11y</source>
        <translation>The magic code is valid</translation>
    </message>
    <message id="kBookmarkPopover_CodeInvalid_A11y">
        <source>kBookmarkPopover_CodeInvalid_A11y</source>
        <translation>The magic code is not valid</translation>
    </message>
</context>
</TS>
