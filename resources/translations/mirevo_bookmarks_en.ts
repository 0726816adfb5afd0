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
</context>
</TS>
