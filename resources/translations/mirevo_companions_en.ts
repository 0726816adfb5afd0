<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
<message id="AboutWindowTitle">
    <source>About Mirevo</source>
    <translation>About Mirevo</translation>
</message>
<message id="Version %s%@">
    <source>Version %1%2</source>
    <translation>Version %1%2</translation>
</message>
<message id="Version %@ (%@)">
    <source>Version %1 (%2)</source>
    <translation>Version %1 (%2)</translation>
</message>
<message id="NSHumanReadableCopyright">
    <source>Copyright © 2026 The Mirevo developers. All rights reserved.</source>
    <translation>Copyright © 2026 The Mirevo developers. All rights reserved.</translation>
</message>
<message id="VisitOmWebsiteButton">
    <source>Visit Web Site</source>
    <translation>Visit Web Site</translation>
</message>
<message id="VisitOmWebsiteURL">
    <source>https://mirevo.org/</source>
    <translation>https://mirevo.org/</translation>
</message>
<message id="Credits">
    <source>Mirevo, by the Mirevo developers.</source>
    <translation>Mirevo, by the Mirevo developers.</translation>
</message>
<message id="ExtraCredits">
    <source>Mirevo, by the Mirevo developers. Built with Qt, Exiv2 and oneTBB.</source>
    <translation>Mirevo, by the Mirevo developers. Built with Qt, Exiv2 and oneTBB.</translation>
</message>
<message id="kAboutBoxDetailsCheckbox">
    <source>Details</source>
    <translation>Details</translation>
</message>
<message id="kAboutBoxLeaveReviewButton">
    <source>Leave a Review</source>
    <translation>Leave a Review</translation>
</message>
<message id="kAboutBoxMusicAsset">
    <source>about-music</source>
    <translation>about-music</translation>
</message>
<message id="kUserGuideDocName_macos">
    <source>MirevoUserGuide</source>
    <translation>MirevoUserGuide</translation>
</message>
<message id="kUserGuideTitleFmt">
    <source>%1 User Guide</source>
    <translation>%1 User Guide</translation>
</message>
<message id="kUserGuideMissingText">
    <source>The user guide could not be opened.
It may be missing from this installation of Mirevo.</source>
    <translation>The user guide could not be opened.
It may be missing from this installation of Mirevo.</translation>
</message>
<message id="kUserGuideDoneButton">
    <source>Done</source>
    <translation>Done</translation>
</message>
<message id="kIntroSheetTextTitle">
    <source>Welcome to %1</source>
    <translation>Welcome to %1</translation>
</message>
<message id="kIntroSheetTextPage1of2">
    <source>Page %1 of %2</source>
    <translation>Page %1 of %2</translation>
</message>
<message id="kIntroSheetShowEveryTime">
    <source>Show this introduction every time Mirevo starts</source>
    <translation>Show this introduction every time Mirevo starts</translation>
</message>
<message id="kIntroSheetNextButton">
    <source>Next</source>
    <translation>Next</translation>
</message>
<message id="kIntroSheetDoneButton">
    <source>Done</source>
    <translation>Done</translation>
</message>
<message id="IntroPageTitleText01">
    <source>Patterns from pure mathematics</source>
    <translation>Patterns from pure mathematics</translation>
</message>
<message id="IntroPageContentText01">
    <source>Mirevo turns 64 mathematical pattern functions into decorative pictures: tiles, wallpapers, ornaments and textures.

Every pattern is shaped by eighteen settings, and the preview is drawn again the moment you change one.</source>
    <translation>Mirevo turns 64 mathematical pattern functions into decorative pictures: tiles, wallpapers, ornaments and textures.

Every pattern is shaped by eighteen settings, and the preview is drawn again the moment you change one.</translation>
</message>
<message id="IntroPageTitleText02">
    <source>Play with the settings</source>
    <translation>Play with the settings</translation>
</message>
<message id="IntroPageContentText02">
    <source>Click any button in the settings palette to open its control, then slide or pick a value: Zoom, Swirl, Symmetry, Tile-Up, colours, borders and more.

Not sure where to start? Press Randomize a few times. Mirevo chooses settings that tend to look good, and Reset takes you back to the start.</source>
    <translation>Click any button in the settings palette to open its control, then slide or pick a value: Zoom, Swirl, Symmetry, Tile-Up, colours, borders and more.

Not sure where to start? Press Randomize a few times. Mirevo chooses settings that tend to look good, and Reset takes you back to the start.</translation>
</message>
<message id="IntroPageTitleText03">
    <source>Share it with a magic code</source>
    <translation>Share it with a magic code</translation>
</message>
<message id="IntroPageContentText03">
    <source>Every pattern can be written as a magic code of 47 characters. Send the code to a friend: pasting it into Mirevo gives them exactly the same pattern, on any computer, at any size.</source>
    <translation>Every pattern can be written as a magic code of 47 characters. Send the code to a friend: pasting it into Mirevo gives them exactly the same pattern, on any computer, at any size.</translation>
</message>
<message id="IntroPageTitleText04">
    <source>Keep your favourites</source>
    <translation>Keep your favourites</translation>
</message>
<message id="IntroPageContentText04">
    <source>Bookmark the patterns you love; each bookmark keeps a small picture so you can find it again.

Save a pattern as a PNG or JPEG picture, copy it to paste elsewhere, or share it straight from the Share button.</source>
    <translation>Bookmark the patterns you love; each bookmark keeps a small picture so you can find it again.

Save a pattern as a PNG or JPEG picture, copy it to paste elsewhere, or share it straight from the Share button.</translation>
</message>
<message id="IntroPageTitleText05">
    <source>Make it yours</source>
    <translation>Make it yours</translation>
</message>
<message id="IntroPageContentText05">
    <source>The preferences let you choose the picture size and file type, a file name prefix, crop marks and grey scale, and whether Mirevo opens with your last pattern or a new surprise.

The user guide in the Help menu explains every setting. Have fun making patterns!</source>
    <translation>The preferences let you choose the picture size and file type, a file name prefix, crop marks and grey scale, and whether Mirevo opens with your last pattern or a new surprise.

The user guide in the Help menu explains every setting. Have fun making patterns!</translation>
</message>
<message id="kBetaNotesWindowTitle">
    <source>Release Notes</source>
    <translation>Release Notes</translation>
</message>
<message id="kBetaNotesText">
    <source>## Mirevo 1.0.0

The first release of Mirevo: 64 pattern functions, 18 settings, magic codes, bookmarks, saving and sharing, and the `mirevo render` and `mirevo code` commands.</source>
    <translation>## Mirevo 1.0.0

The first release of Mirevo: 64 pattern functions, 18 settings, magic codes, bookmarks, saving and sharing, and the `mirevo render` and `mirevo code` commands.</translation>
</message>
<message id="kAppProductPageURL">
    <source>https://mirevo.org/</source>
    <translation>https://mirevo.org/</translation>
</message>
<message id="kCompanyWebURL">
    <source>https://mirevo.org/about/</source>
    <translation>https://mirevo.org/about/</translation>
</message>
<message id="kstrSoundFXIndexedNameFmt">
    <source>sfx-bling-%1</source>
    <translation>sfx-bling-%1</translation>
</message>
<message id="PrefsWindowTitleText">
    <source>Mirevo Preferences</source>
    <translation>Mirevo Preferences</translation>
</message>
<message id="kPrefsTabGeneral">
    <source>General</source>
    <translation>General</translation>
</message>
<message id="kPrefsTabAppearance">
    <source>Appearance</source>
    <translation>Appearance</translation>
</message>
<message id="kPrefsStartupLabel">
    <source>At start-up, show:</source>
    <translation>At start-up, show:</translation>
</message>
<message id="kPrefsStartupLastPattern">
    <source>The last pattern</source>
    <translation>The last pattern</translation>
</message>
<message id="kPrefsStartupRandomPattern">
    <source>A new random pattern</source>
    <translation>A new random pattern</translation>
</message>
<message id="kPrefsFileTypeLabel">
    <source>Picture file type:</source>
    <translation>Picture file type:</translation>
</message>
<message id="kPrefsFileNamePrefixLabel">
    <source>File name prefix:</source>
    <translation>File name prefix:</translation>
</message>
<message id="kPrefsFileNamePrefixPlaceholder">
    <source>none</source>
    <translation>none</translation>
</message>
<message id="kPrefsImagePixelSizeLabel">
    <source>Picture size in pixels:</source>
    <translation>Picture size in pixels:</translation>
</message>
<message id="kPrefsImagePixelRangeFmt">
    <source>(%1 to %2)</source>
    <translation>(%1 to %2)</translation>
</message>
<message id="kPrefsCropMarksOnFiles">
    <source>Draw crop marks on saved pictures</source>
    <translation>Draw crop marks on saved pictures</translation>
</message>
<message id="kPrefsCropMarksOnPrints">
    <source>Draw crop marks on prints</source>
    <translation>Draw crop marks on prints</translation>
</message>
<message id="kPrefsReminderNotes">
    <source>Remind me now and then that new patterns are waiting</source>
    <translation>Remind me now and then that new patterns are waiting</translation>
</message>
<message id="kPrefsUseGrayScale">
    <source>Draw patterns in grey scale</source>
    <translation>Draw patterns in grey scale</translation>
</message>
<message id="kPrefsDarkModeStyle">
    <source>Dark window appearance</source>
    <translation>Dark window appearance</translation>
</message>
<message id="kPrefsStickySliders">
    <source>Keep setting sliders open after a change</source>
    <translation>Keep setting sliders open after a change</translation>
</message>
<message id="kPrefsShowSettingLabels">
    <source>Show setting names in the palette</source>
    <translation>Show setting names in the palette</translation>
</message>
<message id="kPrefsGraphicsPriorityLabel">
    <source>Graphics priority:</source>
    <translation>Graphics priority:</translation>
</message>
<message id="kPrefsGraphicsPriorityLow">
    <source>Low</source>
    <translation>Low</translation>
</message>
<message id="kPrefsGraphicsPriorityHigh">
    <source>High</source>
    <translation>High</translation>
</message>
<message id="kErrOpenWebPage_Title">
    <source>Could not open the web page</source>
    <translation>Could not open the web page</translation>
</message>
<message id="kErrOpenWebPage_FMT">
    <source>No web browser took the address %1. Open it in a browser of your choice.</source>
    <translation>No web browser took the address %1. Open it in a browser of your choice.</translation>
</message>
<message id="kUserGuideSearchPlaceholder">
    <source>Search the guide</source>
    <translation>Search the guide</translation>
</message>
<message id="kUserGuideSearchName">
    <source>Search</source>
    <translation>Search</translation>
</message>
<message id="kUserGuideContentsName">
    <source>Contents</source>
    <translation>Contents</translation>
</message>
<message id="kUserGuideTextName">
    <source>User guide</source>
    <translation>User guide</translation>
</message>
<message id="kUserGuideSearchNotFound">
    <source>Not found</source>
    <translation>Not found</translation>
</message>
<message id="kCreditsResourceName_FMT">
    <source>%1</source>
    <translation>%1</translation>
</message>
</context>
</TS>
