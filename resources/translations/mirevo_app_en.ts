<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
<message id="kAppName">
    <source>Mirevo</source>
    <translation>Mirevo</translation>
</message>
<message id="AppSubtitleTextFmt">
    <source>AppSubtitleText_%1</source>
    <translation>AppSubtitleText_%1</translation>
</message>
<message id="AppSubtitleText_0">
    <source>Pattern Studio</source>
    <translation>Pattern Studio</translation>
</message>
<message id="AppSubtitleText_1">
    <source>Patterns from Pure Math</source>
    <translation>Patterns from Pure Math</translation>
</message>
<message id="AppSubtitleText_2">
    <source>Ornaments by Equation</source>
    <translation>Ornaments by Equation</translation>
</message>
<message id="AppSubtitleText_3">
    <source>Endless Decorative Tiles</source>
    <translation>Endless Decorative Tiles</translation>
</message>
<message id="AppSubtitleText_4">
    <source>A Garden of Functions</source>
    <translation>A Garden of Functions</translation>
</message>
<message id="kAppVersion_FMT">
    <source>Version %1 (%2)</source>
    <translation>Version %1 (%2)</translation>
</message>
<message id="kAppReviewPrompt_Title">
    <source>Enjoying Mirevo?</source>
    <translation>Enjoying Mirevo?</translation>
</message>
<message id="kAppReviewPrompt_Text">
    <source>A short review helps other people find Mirevo. Choose “%1” to open the review page, or “%2” to be asked again another time.</source>
    <translation>A short review helps other people find Mirevo. Choose “%1” to open the review page, or “%2” to be asked again another time.</translation>
</message>
<message id="kAppReviewPrompt_Btn_Now">
    <source>Review Now</source>
    <translation>Review Now</translation>
</message>
<message id="kAppReviewPrompt_Btn_Later">
    <source>Later</source>
    <translation>Later</translation>
</message>
<message id="kAppReviewURL_FMT">
    <source>https://mirevo.org/review/%1</source>
    <translation>https://mirevo.org/review/%1</translation>
</message>
<message id="kAppStoreID">
    <source>mirevo-desktop</source>
    <translation>mirevo-desktop</translation>
</message>
<message id="ReminderNote_NN">
    <source>ReminderNote_%1</source>
    <translation>ReminderNote_%1</translation>
</message>
<message id="ReminderNote_00">
    <source>New patterns are waiting: press Randomize and see what turns up.</source>
    <translation>New patterns are waiting: press Randomize and see what turns up.</translation>
</message>
<message id="ReminderNote_01">
    <source>Try the animation switch and watch a pattern drift through its settings.</source>
    <translation>Try the animation switch and watch a pattern drift through its settings.</translation>
</message>
<message id="ReminderNote_02">
    <source>Tile-Up and Crop Inset turn any pattern into a seamless tile.</source>
    <translation>Tile-Up and Crop Inset turn any pattern into a seamless tile.</translation>
</message>
<message id="ReminderNote_03">
    <source>Bookmark the patterns you like so you can come back to them.</source>
    <translation>Bookmark the patterns you like so you can come back to them.</translation>
</message>
<message id="ReminderNote_04">
    <source>Share a magic code with a friend: it gives them exactly your pattern.</source>
    <translation>Share a magic code with a friend: it gives them exactly your pattern.</translation>
</message>
<message id="kMainWindowTitle_FMT">
    <source>%1 - %2</source>
    <translation>%1 - %2</translation>
</message>
<message id="kMenuFile">
    <source>&amp;File</source>
    <translation>&amp;File</translation>
</message>
<message id="kMenuEdit">
    <source>&amp;Edit</source>
    <translation>&amp;Edit</translation>
</message>
<message id="kMenuHelp">
    <source>&amp;Help</source>
    <translation>&amp;Help</translation>
</message>
<message id="kMenuAppMenu">
    <source>&amp;Mirevo</source>
    <translation>&amp;Mirevo</translation>
</message>
<message id="kMenuAbout_FMT">
    <source>About %1</source>
    <translation>About %1</translation>
</message>
<message id="kMenuHide_FMT">
    <source>Hide %1</source>
    <translation>Hide %1</translation>
</message>
<message id="kMenuQuit_FMT">
    <source>Quit %1</source>
    <translation>Quit %1</translation>
</message>
<message id="kMenuIntro_FMT">
    <source>%1 Introduction</source>
    <translation>%1 Introduction</translation>
</message>
<message id="kMenuUserGuide_FMT">
    <source>%1 User Guide</source>
    <translation>%1 User Guide</translation>
</message>
<message id="kMenuReview_FMT">
    <source>Review %1</source>
    <translation>Review %1</translation>
</message>
<message id="kMenuWebPage_FMT">
    <source>%1 Web Page</source>
    <translation>%1 Web Page</translation>
</message>
<message id="kMenuPreferences">
    <source>Preferences…</source>
    <translation>Preferences…</translation>
</message>
<message id="kMenuExport">
    <source>Export…</source>
    <translation>Export…</translation>
</message>
<message id="kMenuBatchin">
    <source>Batch Import…</source>
    <translation>Batch Import…</translation>
</message>
<message id="kMenuRandomize">
    <source>Randomize</source>
    <translation>Randomize</translation>
</message>
<message id="kMenuReset">
    <source>Reset Settings…</source>
    <translation>Reset Settings…</translation>
</message>
<message id="kMenuPatternInfo">
    <source>Pattern Information</source>
    <translation>Pattern Information</translation>
</message>
<message id="kAlertReset_Title">
    <source>Reset all settings?</source>
    <translation>Reset all settings?</translation>
</message>
<message id="kAlertReset_Text">
    <source>Every setting goes back to its default value. The current pattern is replaced.</source>
    <translation>Every setting goes back to its default value. The current pattern is replaced.</translation>
</message>
<message id="kAlertReset_Btn_OK">
    <source>Reset</source>
    <translation>Reset</translation>
</message>
<message id="kAlertReset_Btn_Cancel">
    <source>Cancel</source>
    <translation>Cancel</translation>
</message>
<message id="kMainBtnRandomize">
    <source>Randomize</source>
    <translation>Randomize</translation>
</message>
<message id="kMainBtnReset">
    <source>Reset</source>
    <translation>Reset</translation>
</message>
<message id="kMainBtnBookmarks">
    <source>Bookmarks</source>
    <translation>Bookmarks</translation>
</message>
<message id="kMainBtnShare">
    <source>Share</source>
    <translation>Share</translation>
</message>
<message id="kMainBtnInfo">
    <source>User Guide</source>
    <translation>User Guide</translation>
</message>
<message id="kMainBtnPatternInfo">
    <source>Pattern Info</source>
    <translation>Pattern Info</translation>
</message>
<message id="kMainSwitchAnimate">
    <source>Animate</source>
    <translation>Animate</translation>
</message>
<message id="kMainTipRandomize">
    <source>Make a new random pattern</source>
    <translation>Make a new random pattern</translation>
</message>
<message id="kMainTipReset">
    <source>Reset every setting to its default</source>
    <translation>Reset every setting to its default</translation>
</message>
<message id="kMainTipBookmarks">
    <source>Bookmarks and magic codes</source>
    <translation>Bookmarks and magic codes</translation>
</message>
<message id="kMainTipShare">
    <source>Save, copy or share the picture</source>
    <translation>Save, copy or share the picture</translation>
</message>
<message id="kMainTipInfo">
    <source>Open the user guide</source>
    <translation>Open the user guide</translation>
</message>
<message id="kMainTipPatternInfo">
    <source>Show the current pattern's settings and magic code</source>
    <translation>Show the current pattern's settings and magic code</translation>
</message>
<message id="kMainTipAnimate">
    <source>Let the pattern drift through its settings</source>
    <translation>Let the pattern drift through its settings</translation>
</message>
<message id="kA11yPreviewName">
    <source>Pattern preview</source>
    <translation>Pattern preview</translation>
</message>
<message id="kMainBusyText">
    <source>Working…</source>
    <translation>Working…</translation>
</message>
<message id="kMainMagicModeText">
    <source>Magic Mode</source>
    <translation>Magic Mode</translation>
</message>
<message id="kPatternInfoTitle">
    <source>Pattern Information</source>
    <translation>Pattern Information</translation>
</message>
<message id="kPatternInfoCopyCode">
    <source>Copy</source>
    <translation>Copy</translation>
</message>
<message id="kPatternInfoCopyCode_Tip">
    <source>Copy the magic code to the clipboard</source>
    <translation>Copy the magic code to the clipboard</translation>
</message>
<message id="kErrActivityFile_FMT">
    <source>The pattern to continue could not be read from “%1”: %2</source>
    <translation>The pattern to continue could not be read from “%1”: %2</translation>
</message>
<message id="kErrSettingsStore_Title">
    <source>Settings</source>
    <translation>Settings</translation>
</message>
<message id="kErrActivityFile_Title">
    <source>Cannot Continue Pattern</source>
    <translation>Cannot Continue Pattern</translation>
</message>
<message id="kAlertSuppress_Text">
    <source>Do not show this message again</source>
    <translation>Do not show this message again</translation>
</message>
<message id="kMenuSaveImage">
    <source>Save Image…</source>
    <translation>Save Image…</translation>
</message>
<message id="kMenuSaveBookmark">
    <source>Save to Bookmarks</source>
    <translation>Save to Bookmarks</translation>
</message>
<message id="kMenuCopyImage">
    <source>Copy Image</source>
    <translation>Copy Image</translation>
</message>
<message id="kMenuCopyInfoText">
    <source>Copy Pattern Description</source>
    <translation>Copy Pattern Description</translation>
</message>
<message id="kMenuPaste">
    <source>Paste</source>
    <translation>Paste</translation>
</message>
<message id="kMenuPattern">
    <source>&amp;Pattern</source>
    <translation>&amp;Pattern</translation>
</message>
<message id="kMenuBetaNotes">
    <source>Release Notes</source>
    <translation>Release Notes</translation>
</message>
<message id="kBookmarkLibraryFullTitle">
    <source>The bookmark library is full</source>
    <translation>The bookmark library is full</translation>
</message>
<message id="kBookmarkLibraryFullDesc">
    <source>It holds %1 bookmarks. Delete some to make room for this one.</source>
    <translation>It holds %1 bookmarks. Delete some to make room for this one.</translation>
</message>
<message id="kDeleteAllBookmarksTitle">
    <source>Delete all %1 bookmarks?</source>
    <translation>Delete all %1 bookmarks?</translation>
</message>
<message id="kDeleteAllBookmarksDesc">
    <source>Edit → Undo brings them back.</source>
    <translation>Edit → Undo brings them back.</translation>
</message>
<message id="kDeleteAllBookmarksButton">
    <source>Delete All</source>
    <translation>Delete All</translation>
</message>
<message id="kAlertOK">
    <source>OK</source>
    <translation>OK</translation>
</message>
<message id="kMenuOpenPicture">
    <source>Open Picture…</source>
    <translation>Open Picture…</translation>
</message>
<message id="kMenuUndo">
    <source>Undo</source>
    <translation>Undo</translation>
</message>
<message id="kMenuRedo">
    <source>Redo</source>
    <translation>Redo</translation>
</message>
<message id="kMenuUndo_FMT">
    <source>Undo %1</source>
    <translation>Undo %1</translation>
</message>
<message id="kMenuRedo_FMT">
    <source>Redo %1</source>
    <translation>Redo %1</translation>
</message>
<message id="kMenuVariations">
    <source>Variations…</source>
    <translation>Variations…</translation>
</message>
<message id="kStepDeleteBookmark">
    <source>Delete Bookmark</source>
    <translation>Delete Bookmark</translation>
</message>
<message id="kStepDeleteBookmarks">
    <source>Delete Bookmarks</source>
    <translation>Delete Bookmarks</translation>
</message>
<message id="kStepChangePattern">
    <source>Change Pattern</source>
    <translation>Change Pattern</translation>
</message>
<message id="kStepSetting">
    <source>Setting</source>
    <translation>Setting</translation>
</message>
<message id="kStepRandomize">
    <source>Randomize</source>
    <translation>Randomize</translation>
</message>
<message id="kStepVariation">
    <source>Variation</source>
    <translation>Variation</translation>
</message>
<message id="kStepReset">
    <source>Reset</source>
    <translation>Reset</translation>
</message>
<message id="kStepAnimation">
    <source>Animation</source>
    <translation>Animation</translation>
</message>
<message id="kStepRestorePattern">
    <source>Restore Pattern</source>
    <translation>Restore Pattern</translation>
</message>
<message id="kStepOpenPicture">
    <source>Open Picture</source>
    <translation>Open Picture</translation>
</message>
<message id="kStepLoadBookmark">
    <source>Load Bookmark</source>
    <translation>Load Bookmark</translation>
</message>
<message id="kMainBtnBack">
    <source>Back</source>
    <translation>Back</translation>
</message>
<message id="kMainTipBack">
    <source>Go back to the pattern before the last change</source>
    <translation>Go back to the pattern before the last change</translation>
</message>
<message id="kMainBtnVariations">
    <source>Variations</source>
    <translation>Variations</translation>
</message>
<message id="kMainTipVariations">
    <source>Pick from variations of this pattern</source>
    <translation>Pick from variations of this pattern</translation>
</message>
<message id="kVariationsTitle">
    <source>Variations</source>
    <translation>Variations</translation>
</message>
<message id="kVariationsTipCurrent">
    <source>The current pattern</source>
    <translation>The current pattern</translation>
</message>
<message id="kVariationsTipUse">
    <source>Use this variation</source>
    <translation>Use this variation</translation>
</message>
<message id="kVariationsModeRandom">
    <source>Random</source>
    <translation>Random</translation>
</message>
<message id="kVariationsModeNearby">
    <source>Nearby</source>
    <translation>Nearby</translation>
</message>
<message id="kVariationsBtnMore">
    <source>More</source>
    <translation>More</translation>
</message>
<message id="kVariationsBtnClose">
    <source>Close</source>
    <translation>Close</translation>
</message>
<message id="kOpenPicturePanelTitle">
    <source>Open a picture saved by Mirevo</source>
    <translation>Open a picture saved by Mirevo</translation>
</message>
<message id="kOpenPictureFilter_FMT">
    <source>Pictures (%1)</source>
    <translation>Pictures (%1)</translation>
</message>
<message id="kOpenPictureAllFiles">
    <source>All files (*)</source>
    <translation>All files (*)</translation>
</message>
<message id="kOpenPictureFailed_Title">
    <source>No pattern in this picture</source>
    <translation>No pattern in this picture</translation>
</message>
<message id="kOpenPictureNoCode_FMT">
    <source>'%1' carries no magic code. Only pictures saved by Mirevo give their pattern back.</source>
    <translation>'%1' carries no magic code. Only pictures saved by Mirevo give their pattern back.</translation>
</message>
<message id="kPasteFailed_Title">
    <source>Nothing to paste</source>
    <translation>Nothing to paste</translation>
</message>
<message id="kPasteNothing">
    <source>The clipboard holds neither a magic code nor a picture saved by Mirevo.</source>
    <translation>The clipboard holds neither a magic code nor a picture saved by Mirevo.</translation>
</message>
<message id="kStepPaste">
    <source>Paste</source>
    <translation>Paste</translation>
</message>
<message id="kOpenPictureUnreadable_FMT">
    <source>'%1' could not be read as a picture.</source>
    <translation>'%1' could not be read as a picture.</translation>
</message>
<message id="kSavePanelMessage_FMT">
    <source>Save image as a %1x%2 %3 file%4</source>
    <translation>Save image as a %1x%2 %3 file%4</translation>
</message>
<message id="kSavePanelTransparency">
    <source> (with transparency)</source>
    <translation> (with transparency)</translation>
</message>
<message id="kShareInfoText_FMT">
    <source>This %1 was made with %2 %3 &lt;%4&gt; with these settings:
ImageSize:%5x%6
%7</source>
    <translation>This %1 was made with %2 %3 &lt;%4&gt; with these settings:
ImageSize:%5x%6
%7</translation>
</message>
<message id="kFileTypeFolder">
    <source>Folder</source>
    <translation>Folder</translation>
</message>
<message id="kFileTypeSpecial">
    <source>Special file</source>
    <translation>Special file</translation>
</message>
<message id="kBugAlert_Title">
    <source>Bug! Please Report This!</source>
    <translation>Bug! Please Report This!</translation>
</message>
<message id="kBugAlert_Btn">
    <source>Dang</source>
    <translation>Dang</translation>
</message>
<message id="kMenuView">
    <source>&amp;View</source>
    <translation>&amp;View</translation>
</message>
<message id="kMenuShowTiled">
    <source>Show Tiled (3 × 3)</source>
    <translation>Show Tiled (3 × 3)</translation>
</message>
<message id="kMainTipShowTiled">
    <source>Show the picture 3 × 3, so you can see whether its edges meet without seams</source>
    <translation>Show the picture 3 × 3, so you can see whether its edges meet without seams</translation>
</message>
<message id="kMenuExportAnimation">
    <source>Export Animation…</source>
    <translation>Export Animation…</translation>
</message>
<message id="kAnimExportTitle">
    <source>Export Animation</source>
    <translation>Export Animation</translation>
</message>
<message id="kAnimExportSize">
    <source>Size:</source>
    <translation>Size:</translation>
</message>
<message id="kAnimExportWidth">
    <source>Width</source>
    <translation>Width</translation>
</message>
<message id="kAnimExportHeight">
    <source>Height</source>
    <translation>Height</translation>
</message>
<message id="kAnimExportPixelsSuffix">
    <source> px</source>
    <translation> px</translation>
</message>
<message id="kAnimExportLoopSteps">
    <source>Loop length:</source>
    <translation>Loop length:</translation>
</message>
<message id="kAnimExportStepsSuffix">
    <source> steps</source>
    <translation> steps</translation>
</message>
<message id="kAnimExportFrames">
    <source>Frames:</source>
    <translation>Frames:</translation>
</message>
<message id="kAnimExportFrameRate">
    <source>Frame rate:</source>
    <translation>Frame rate:</translation>
</message>
<message id="kAnimExportFpsSuffix">
    <source> fps</source>
    <translation> fps</translation>
</message>
<message id="kAnimExportDuration">
    <source>Duration:</source>
    <translation>Duration:</translation>
</message>
<message id="kAnimExportDuration_FMT">
    <source>%1 s</source>
    <translation>%1 s</translation>
</message>
<message id="kAnimExportFormat">
    <source>Format:</source>
    <translation>Format:</translation>
</message>
<message id="kAnimExportButton">
    <source>Export…</source>
    <translation>Export…</translation>
</message>
<message id="kAnimExportSavePanelTitle">
    <source>Export the Animation of This Pattern</source>
    <translation>Export the Animation of This Pattern</translation>
</message>
<message id="kAnimExportProgress_FMT">
    <source>%1 of %2 frames written</source>
    <translation>%1 of %2 frames written</translation>
</message>
<message id="kAnimExportCancel">
    <source>Cancel</source>
    <translation>Cancel</translation>
</message>
<message id="kAnimExportSaved_FMT">
    <source>Animation saved to %1</source>
    <translation>Animation saved to %1</translation>
</message>
<message id="kAnimExportFailedTitle">
    <source>Could not export the animation</source>
    <translation>Could not export the animation</translation>
</message>
<message id="kAnimExportFailed_FMT">
    <source>The animation could not be written to '%1':
%2</source>
    <translation>The animation could not be written to '%1':
%2</translation>
</message>
<message id="kFormatName_PNGImage">
    <source>PNG image</source>
    <translation>PNG image</translation>
</message>
<message id="kFormatName_JPEGImage">
    <source>JPEG image</source>
    <translation>JPEG image</translation>
</message>
<message id="kFormatName_WebPImage">
    <source>WebP image</source>
    <translation>WebP image</translation>
</message>
<message id="kFormatName_TIFFImage">
    <source>TIFF image</source>
    <translation>TIFF image</translation>
</message>
<message id="kFormatName_AnimatedPNG">
    <source>Animated PNG</source>
    <translation>Animated PNG</translation>
</message>
<message id="kFormatName_AnimatedWebP">
    <source>Animated WebP</source>
    <translation>Animated WebP</translation>
</message>
<message id="kFormatName_MP4Video">
    <source>MP4 video</source>
    <translation>MP4 video</translation>
</message>
<message id="kFormatName_WebMVideo">
    <source>WebM video</source>
    <translation>WebM video</translation>
</message>
<message id="kPictureSizeLabel">
    <source>Size:</source>
    <translation>Size:</translation>
</message>
<message id="kPictureSizePixels">
    <source>pixels</source>
    <translation>pixels</translation>
</message>
<message id="kPictureSizeCentimetres">
    <source>cm</source>
    <translation>cm</translation>
</message>
<message id="kPictureSizeMillimetres">
    <source>mm</source>
    <translation>mm</translation>
</message>
<message id="kPictureSizeInches">
    <source>in</source>
    <translation>in</translation>
</message>
<message id="kPictureSizeAt">
    <source>at</source>
    <translation>at</translation>
</message>
<message id="kPictureWidthName">
    <source>Picture width</source>
    <translation>Picture width</translation>
</message>
<message id="kPictureHeightName">
    <source>Picture height</source>
    <translation>Picture height</translation>
</message>
<message id="kPictureSizeUnitName">
    <source>Size unit</source>
    <translation>Size unit</translation>
</message>
<message id="kPictureDpiName">
    <source>Print resolution</source>
    <translation>Print resolution</translation>
</message>
<message id="kPictureTooLarge_Title">
    <source>Picture too large</source>
    <translation>Picture too large</translation>
</message>
<message id="kPictureTooLarge_FMT">
    <source>A %1 picture can be at most %2 pixels on a side. Choose a smaller size, or save it as PNG.</source>
    <translation>A %1 picture can be at most %2 pixels on a side. Choose a smaller size, or save it as PNG.</translation>
</message>
<message id="kPictureNoMemory_FMT">
    <source>There is not enough memory to make a %1x%2 picture.</source>
    <translation>There is not enough memory to make a %1x%2 picture.</translation>
</message>
<message id="kSavingPicture_FMT">
    <source>Saving “%1”…</source>
    <translation>Saving “%1”…</translation>
</message>
<message id="kSavingPicture_Title">
    <source>Saving Picture</source>
    <translation>Saving Picture</translation>
</message>
<message id="kMenuPrint">
    <source>Print…</source>
    <translation>Print…</translation>
</message>
<message id="kPrintTitle">
    <source>Print Pattern</source>
    <translation>Print Pattern</translation>
</message>
<message id="kPrintWidthLabel">
    <source>Pattern width:</source>
    <translation>Pattern width:</translation>
</message>
<message id="kPrintWidthName">
    <source>Pattern width on paper</source>
    <translation>Pattern width on paper</translation>
</message>
<message id="kPrintTile">
    <source>Tile over the page</source>
    <translation>Tile over the page</translation>
</message>
<message id="kPrintFailed_Title">
    <source>Could not print</source>
    <translation>Could not print</translation>
</message>
<message id="kPrintFailed">
    <source>The pattern could not be printed.</source>
    <translation>The pattern could not be printed.</translation>
</message>
</context>
</TS>
