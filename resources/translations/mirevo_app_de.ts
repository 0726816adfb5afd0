<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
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
        <translation>Musterstudio</translation>
    </message>
    <message id="AppSubtitleText_1">
        <source>Patterns from Pure Math</source>
        <translation>Muster aus reiner Mathematik</translation>
    </message>
    <message id="AppSubtitleText_2">
        <source>Ornaments by Equation</source>
        <translation>Ornamente aus Gleichungen</translation>
    </message>
    <message id="AppSubtitleText_3">
        <source>Endless Decorative Tiles</source>
        <translation>Endlose Schmuckkacheln</translation>
    </message>
    <message id="AppSubtitleText_4">
        <source>A Garden of Functions</source>
        <translation>Ein Garten der Funktionen</translation>
    </message>
    <message id="kAppVersion_FMT">
        <source>Version %1 (%2)</source>
        <translation>Version %1 (%2)</translation>
    </message>
    <message id="kAppReviewPrompt_Title">
        <source>Enjoying Mirevo?</source>
        <translation>Gefällt Ihnen Mirevo?</translation>
    </message>
    <message id="kAppReviewPrompt_Text">
        <source>A short review helps other people find Mirevo. Choose “%1” to open the review page, or “%2” to be asked again another time.</source>
        <translation>Eine kurze Bewertung hilft anderen, Mirevo zu finden. Wählen Sie „%1“, um die Bewertungsseite zu öffnen, oder „%2“, um ein andermal wieder gefragt zu werden.</translation>
    </message>
    <message id="kAppReviewPrompt_Btn_Now">
        <source>Review Now</source>
        <translation>Jetzt bewerten</translation>
    </message>
    <message id="kAppReviewPrompt_Btn_Later">
        <source>Later</source>
        <translation>Später</translation>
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
        <translation>Neue Muster warten: Drücken Sie auf „Würfeln“ und sehen Sie, was herauskommt.</translation>
    </message>
    <message id="ReminderNote_01">
        <source>Try the animation switch and watch a pattern drift through its settings.</source>
        <translation>Probieren Sie den Animationsschalter aus und sehen Sie zu, wie ein Muster durch seine Einstellungen treibt.</translation>
    </message>
    <message id="ReminderNote_02">
        <source>Tile-Up and Crop Inset turn any pattern into a seamless tile.</source>
        <translation>Kacheln und Beschnitt machen aus jedem Muster eine nahtlose Kachel.</translation>
    </message>
    <message id="ReminderNote_03">
        <source>Bookmark the patterns you like so you can come back to them.</source>
        <translation>Setzen Sie Lesezeichen für die Muster, die Ihnen gefallen, damit Sie zu ihnen zurückkehren können.</translation>
    </message>
    <message id="ReminderNote_04">
        <source>Share a magic code with a friend: it gives them exactly your pattern.</source>
        <translation>Teilen Sie einen Zaubercode mit Freunden: Er ergibt genau Ihr Muster.</translation>
    </message>
    <message id="kMainWindowTitle_FMT">
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
    <message id="kMenuFile">
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message id="kMenuEdit">
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message id="kMenuHelp">
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message id="kMenuAppMenu">
        <source>&amp;Mirevo</source>
        <translation>&amp;Mirevo</translation>
    </message>
    <message id="kMenuAbout_FMT">
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message id="kMenuHide_FMT">
        <source>Hide %1</source>
        <translation>%1 ausblenden</translation>
    </message>
    <message id="kMenuQuit_FMT">
        <source>Quit %1</source>
        <translation>%1 beenden</translation>
    </message>
    <message id="kMenuIntro_FMT">
        <source>%1 Introduction</source>
        <translation>Einführung in %1</translation>
    </message>
    <message id="kMenuUserGuide_FMT">
        <source>%1 User Guide</source>
        <translation>%1-Handbuch</translation>
    </message>
    <message id="kMenuReview_FMT">
        <source>Review %1</source>
        <translation>%1 bewerten</translation>
    </message>
    <message id="kMenuWebPage_FMT">
        <source>%1 Web Page</source>
        <translation>%1-Webseite</translation>
    </message>
    <message id="kMenuPreferences">
        <source>Preferences…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message id="kMenuExport">
        <source>Export…</source>
        <translation>Exportieren…</translation>
    </message>
    <message id="kMenuBatchin">
        <source>Batch Import…</source>
        <translation>Stapelimport…</translation>
    </message>
    <message id="kMenuRandomize">
        <source>Randomize</source>
        <translation>Würfeln</translation>
    </message>
    <message id="kMenuReset">
        <source>Reset Settings…</source>
        <translation>Einstellungen zurücksetzen…</translation>
    </message>
    <message id="kMenuPatternInfo">
        <source>Pattern Information</source>
        <translation>Musterinformationen</translation>
    </message>
    <message id="kAlertReset_Title">
        <source>Reset all settings?</source>
        <translation>Alle Einstellungen zurücksetzen?</translation>
    </message>
    <message id="kAlertReset_Text">
        <source>Every setting goes back to its default value. The current pattern is replaced.</source>
        <translation>Jede Einstellung erhält wieder ihren Standardwert. Das aktuelle Muster wird ersetzt.</translation>
    </message>
    <message id="kAlertReset_Btn_OK">
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message id="kAlertReset_Btn_Cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="kMainBtnRandomize">
        <source>Randomize</source>
        <translation>Würfeln</translation>
    </message>
    <message id="kMainBtnReset">
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message id="kMainBtnBookmarks">
        <source>Bookmarks</source>
        <translation>Lesezeichen</translation>
    </message>
    <message id="kMainBtnShare">
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message id="kMainBtnInfo">
        <source>User Guide</source>
        <translation>Handbuch</translation>
    </message>
    <message id="kMainBtnPatternInfo">
        <source>Pattern Info</source>
        <translation>Musterinfo</translation>
    </message>
    <message id="kMainSwitchAnimate">
        <source>Animate</source>
        <translation>Animieren</translation>
    </message>
    <message id="kMainTipRandomize">
        <source>Make a new random pattern</source>
        <translation>Ein neues Zufallsmuster erzeugen</translation>
    </message>
    <message id="kMainTipReset">
        <source>Reset every setting to its default</source>
        <translation>Alle Einstellungen auf ihren Standardwert zurücksetzen</translation>
    </message>
    <message id="kMainTipBookmarks">
        <source>Bookmarks and magic codes</source>
        <translation>Lesezeichen und Zaubercodes</translation>
    </message>
    <message id="kMainTipShare">
        <source>Save, copy or share the picture</source>
        <translation>Das Bild speichern, kopieren oder teilen</translation>
    </message>
    <message id="kMainTipInfo">
        <source>Open the user guide</source>
        <translation>Das Handbuch öffnen</translation>
    </message>
    <message id="kMainTipPatternInfo">
        <source>Show the current pattern's settings and magic code</source>
        <translation>Einstellungen und Zaubercode des aktuellen Musters zeigen</translation>
    </message>
    <message id="kMainTipAnimate">
        <source>Let the pattern drift through its settings</source>
        <translation>Das Muster durch seine Einstellungen treiben lassen</translation>
    </message>
    <message id="kA11yPreviewName">
        <source>Pattern preview</source>
        <translation>Mustervorschau</translation>
    </message>
    <message id="kMainBusyText">
        <source>Working…</source>
        <translation>Wird berechnet…</translation>
    </message>
    <message id="kMainMagicModeText">
        <source>Magic Mode</source>
        <translation>Zaubermodus</translation>
    </message>
    <message id="kPatternInfoTitle">
        <source>Pattern Information</source>
        <translation>Musterinformationen</translation>
    </message>
    <message id="kPatternInfoCopyCode">
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message id="kPatternInfoCopyCode_Tip">
        <source>Copy the magic code to the clipboard</source>
        <translation>Den Zaubercode in die Zwischenablage kopieren</translation>
    </message>
    <message id="kErrActivityFile_FMT">
        <source>The pattern to continue could not be read from “%1”: %2</source>
        <translation>Das fortzusetzende Muster konnte nicht aus „%1“ gelesen werden: %2</translation>
    </message>
    <message id="kErrSettingsStore_Title">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="kErrActivityFile_Title">
        <source>Cannot Continue Pattern</source>
        <translation>Muster kann nicht fortgesetzt werden</translation>
    </message>
    <message id="kAlertSuppress_Text">
        <source>Do not show this message again</source>
        <translation>Diese Meldung nicht mehr zeigen</translation>
    </message>
    <message id="kMenuSaveImage">
        <source>Save Image…</source>
        <translation>Bild speichern…</translation>
    </message>
    <message id="kMenuSaveBookmark">
        <source>Save to Bookmarks</source>
        <translation>Als Lesezeichen speichern</translation>
    </message>
    <message id="kMenuCopyImage">
        <source>Copy Image</source>
        <translation>Bild kopieren</translation>
    </message>
    <message id="kMenuCopyInfoText">
        <source>Copy Pattern Description</source>
        <translation>Musterbeschreibung kopieren</translation>
    </message>
    <message id="kMenuPaste">
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message id="kMenuPattern">
        <source>&amp;Pattern</source>
        <translation>&amp;Muster</translation>
    </message>
    <message id="kMenuBetaNotes">
        <source>Release Notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message id="kBookmarkLibraryFullTitle">
        <source>The bookmark library is full</source>
        <translation>Die Lesezeichensammlung ist voll</translation>
    </message>
    <message id="kBookmarkLibraryFullDesc">
        <source>It holds %1 bookmarks. Delete some to make room for this one.</source>
        <translation>Sie fasst %1 Lesezeichen. Löschen Sie einige, um Platz für dieses zu schaffen.</translation>
    </message>
    <message id="kDeleteAllBookmarksTitle">
        <source>Delete all %1 bookmarks?</source>
        <translation>Alle %1 Lesezeichen löschen?</translation>
    </message>
    <message id="kDeleteAllBookmarksDesc">
        <source>Edit → Undo brings them back.</source>
        <translation>Bearbeiten → Rückgängig holt sie zurück.</translation>
    </message>
    <message id="kDeleteAllBookmarksButton">
        <source>Delete All</source>
        <translation>Alle löschen</translation>
    </message>
    <message id="kAlertOK">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="kMenuOpenPicture">
        <source>Open Picture…</source>
        <translation>Bild öffnen…</translation>
    </message>
    <message id="kMenuUndo">
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message id="kMenuRedo">
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message id="kMenuUndo_FMT">
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message id="kMenuRedo_FMT">
        <source>Redo %1</source>
        <translation>Wiederherstellen: %1</translation>
    </message>
    <message id="kMenuVariations">
        <source>Variations…</source>
        <translation>Variationen…</translation>
    </message>
    <message id="kStepDeleteBookmark">
        <source>Delete Bookmark</source>
        <translation>Lesezeichen löschen</translation>
    </message>
    <message id="kStepDeleteBookmarks">
        <source>Delete Bookmarks</source>
        <translation>Lesezeichen löschen</translation>
    </message>
    <message id="kStepChangePattern">
        <source>Change Pattern</source>
        <translation>Musteränderung</translation>
    </message>
    <message id="kStepSetting">
        <source>Setting</source>
        <translation>Einstellung</translation>
    </message>
    <message id="kStepRandomize">
        <source>Randomize</source>
        <translation>Würfeln</translation>
    </message>
    <message id="kStepVariation">
        <source>Variation</source>
        <translation>Variation</translation>
    </message>
    <message id="kStepReset">
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message id="kStepAnimation">
        <source>Animation</source>
        <translation>Animation</translation>
    </message>
    <message id="kStepRestorePattern">
        <source>Restore Pattern</source>
        <translation>Muster wiederherstellen</translation>
    </message>
    <message id="kStepOpenPicture">
        <source>Open Picture</source>
        <translation>Bild öffnen</translation>
    </message>
    <message id="kStepLoadBookmark">
        <source>Load Bookmark</source>
        <translation>Lesezeichen laden</translation>
    </message>
    <message id="kMainBtnBack">
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message id="kMainTipBack">
        <source>Go back to the pattern before the last change</source>
        <translation>Zum Muster vor der letzten Änderung zurückkehren</translation>
    </message>
    <message id="kMainBtnVariations">
        <source>Variations</source>
        <translation>Variationen</translation>
    </message>
    <message id="kMainTipVariations">
        <source>Pick from variations of this pattern</source>
        <translation>Aus Variationen dieses Musters wählen</translation>
    </message>
    <message id="kVariationsTitle">
        <source>Variations</source>
        <translation>Variationen</translation>
    </message>
    <message id="kVariationsTipCurrent">
        <source>The current pattern</source>
        <translation>Das aktuelle Muster</translation>
    </message>
    <message id="kVariationsTipUse">
        <source>Use this variation</source>
        <translation>Diese Variation übernehmen</translation>
    </message>
    <message id="kVariationsModeRandom">
        <source>Random</source>
        <translation>Zufällig</translation>
    </message>
    <message id="kVariationsModeNearby">
        <source>Nearby</source>
        <translation>Ähnlich</translation>
    </message>
    <message id="kVariationsBtnMore">
        <source>More</source>
        <translation>Weitere</translation>
    </message>
    <message id="kVariationsBtnClose">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="kOpenPicturePanelTitle">
        <source>Open a picture saved by Mirevo</source>
        <translation>Ein mit Mirevo gespeichertes Bild öffnen</translation>
    </message>
    <message id="kOpenPictureFilter_FMT">
        <source>Pictures (%1)</source>
        <translation>Bilder (%1)</translation>
    </message>
    <message id="kOpenPictureAllFiles">
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message id="kOpenPictureFailed_Title">
        <source>No pattern in this picture</source>
        <translation>Kein Muster in diesem Bild</translation>
    </message>
    <message id="kOpenPictureNoCode_FMT">
        <source>'%1' carries no magic code. Only pictures saved by Mirevo give their pattern back.</source>
        <translation>„%1“ enthält keinen Zaubercode. Nur mit Mirevo gespeicherte Bilder geben ihr Muster wieder her.</translation>
    </message>
    <message id="kPasteFailed_Title">
        <source>Nothing to paste</source>
        <translation>Nichts zum Einfügen</translation>
    </message>
    <message id="kPasteNothing">
        <source>The clipboard holds neither a magic code nor a picture saved by Mirevo.</source>
        <translation>Die Zwischenablage enthält weder einen Zaubercode noch ein mit Mirevo gespeichertes Bild.</translation>
    </message>
    <message id="kStepPaste">
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message id="kOpenPictureUnreadable_FMT">
        <source>'%1' could not be read as a picture.</source>
        <translation>„%1“ konnte nicht als Bild gelesen werden.</translation>
    </message>
    <message id="kSavePanelMessage_FMT">
        <source>Save image as a %1x%2 %3 file%4</source>
        <translation>Bild als %3-Datei mit %1x%2 Pixeln speichern%4</translation>
    </message>
    <message id="kSavePanelTransparency">
        <source> (with transparency)</source>
        <translation> (mit Transparenz)</translation>
    </message>
    <message id="kShareInfoText_FMT">
        <source>This %1 was made with %2 %3 &lt;%4&gt; with these settings:
ImageSize:%5x%6
%7</source>
        <translation>Dieses %1 wurde mit %2 %3 &lt;%4&gt; und diesen Einstellungen erstellt:
ImageSize:%5x%6
%7</translation>
    </message>
    <message id="kFileTypeFolder">
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message id="kFileTypeSpecial">
        <source>Special file</source>
        <translation>Spezialdatei</translation>
    </message>
    <message id="kBugAlert_Title">
        <source>Bug! Please Report This!</source>
        <translation>Programmfehler! Bitte melden!</translation>
    </message>
    <message id="kBugAlert_Btn">
        <source>Dang</source>
        <translation>Mist</translation>
    </message>
    <message id="kMenuView">
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message id="kMenuShowTiled">
        <source>Show Tiled (3 × 3)</source>
        <translation>Gekachelt anzeigen (3 × 3)</translation>
    </message>
    <message id="kMainTipShowTiled">
        <source>Show the picture 3 × 3, so you can see whether its edges meet without seams</source>
        <translation>Das Bild 3 × 3 zeigen, um zu sehen, ob seine Ränder ohne Naht aneinanderstoßen</translation>
    </message>
    <message id="kMenuExportAnimation">
        <source>Export Animation…</source>
        <translation>Animation exportieren…</translation>
    </message>
    <message id="kAnimExportTitle">
        <source>Export Animation</source>
        <translation>Animation exportieren</translation>
    </message>
    <message id="kAnimExportSize">
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message id="kAnimExportWidth">
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message id="kAnimExportHeight">
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message id="kAnimExportPixelsSuffix">
        <source> px</source>
        <translation> px</translation>
    </message>
    <message id="kAnimExportLoopSteps">
        <source>Loop length:</source>
        <translation>Schleifenlänge:</translation>
    </message>
    <message id="kAnimExportStepsSuffix">
        <source> steps</source>
        <translation> Schritte</translation>
    </message>
    <message id="kAnimExportFrames">
        <source>Frames:</source>
        <translation>Bilder:</translation>
    </message>
    <message id="kAnimExportFrameRate">
        <source>Frame rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message id="kAnimExportFpsSuffix">
        <source> fps</source>
        <translation> B/s</translation>
    </message>
    <message id="kAnimExportDuration">
        <source>Duration:</source>
        <translation>Dauer:</translation>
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
        <translation>Exportieren…</translation>
    </message>
    <message id="kAnimExportSavePanelTitle">
        <source>Export the Animation of This Pattern</source>
        <translation>Die Animation dieses Musters exportieren</translation>
    </message>
    <message id="kAnimExportProgress_FMT">
        <source>%1 of %2 frames written</source>
        <translation>%1 von %2 Bildern geschrieben</translation>
    </message>
    <message id="kAnimExportCancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="kAnimExportSaved_FMT">
        <source>Animation saved to %1</source>
        <translation>Animation gespeichert unter %1</translation>
    </message>
    <message id="kAnimExportFailedTitle">
        <source>Could not export the animation</source>
        <translation>Die Animation konnte nicht exportiert werden</translation>
    </message>
    <message id="kAnimExportFailed_FMT">
        <source>The animation could not be written to '%1':
%2</source>
        <translation>Die Animation konnte nicht nach „%1“ geschrieben werden:
%2</translation>
    </message>
    <message id="kFormatName_PNGImage">
        <source>PNG image</source>
        <translation>PNG-Bild</translation>
    </message>
    <message id="kFormatName_JPEGImage">
        <source>JPEG image</source>
        <translation>JPEG-Bild</translation>
    </message>
    <message id="kFormatName_WebPImage">
        <source>WebP image</source>
        <translation>WebP-Bild</translation>
    </message>
    <message id="kFormatName_TIFFImage">
        <source>TIFF image</source>
        <translation>TIFF-Bild</translation>
    </message>
    <message id="kFormatName_AnimatedPNG">
        <source>Animated PNG</source>
        <translation>Animiertes PNG</translation>
    </message>
    <message id="kFormatName_AnimatedWebP">
        <source>Animated WebP</source>
        <translation>Animiertes WebP</translation>
    </message>
    <message id="kFormatName_MP4Video">
        <source>MP4 video</source>
        <translation>MP4-Video</translation>
    </message>
    <message id="kFormatName_WebMVideo">
        <source>WebM video</source>
        <translation>WebM-Video</translation>
    </message>
    <message id="kPictureSizeLabel">
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message id="kPictureSizePixels">
        <source>pixels</source>
        <translation>Pixel</translation>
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
        <translation>Zoll</translation>
    </message>
    <message id="kPictureSizeAt">
        <source>at</source>
        <translation>bei</translation>
    </message>
    <message id="kPictureWidthName">
        <source>Picture width</source>
        <translation>Bildbreite</translation>
    </message>
    <message id="kPictureHeightName">
        <source>Picture height</source>
        <translation>Bildhöhe</translation>
    </message>
    <message id="kPictureSizeUnitName">
        <source>Size unit</source>
        <translation>Größeneinheit</translation>
    </message>
    <message id="kPictureDpiName">
        <source>Print resolution</source>
        <translation>Druckauflösung</translation>
    </message>
    <message id="kPictureTooLarge_Title">
        <source>Picture too large</source>
        <translation>Bild zu groß</translation>
    </message>
    <message id="kPictureTooLarge_FMT">
        <source>A %1 picture can be at most %2 pixels on a side. Choose a smaller size, or save it as PNG.</source>
        <translation>Ein %1-Bild darf auf jeder Seite höchstens %2 Pixel haben. Wählen Sie eine kleinere Größe oder speichern Sie es als PNG.</translation>
    </message>
    <message id="kPictureNoMemory_FMT">
        <source>There is not enough memory to make a %1x%2 picture.</source>
        <translation>Für ein Bild mit %1x%2 Pixeln reicht der Speicher nicht.</translation>
    </message>
    <message id="kSavingPicture_FMT">
        <source>Saving “%1”…</source>
        <translation>„%1“ wird gespeichert…</translation>
    </message>
    <message id="kSavingPicture_Title">
        <source>Saving Picture</source>
        <translation>Bild wird gespeichert</translation>
    </message>
    <message id="kMenuPrint">
        <source>Print…</source>
        <translation>Drucken…</translation>
    </message>
    <message id="kPrintTitle">
        <source>Print Pattern</source>
        <translation>Muster drucken</translation>
    </message>
    <message id="kPrintWidthLabel">
        <source>Pattern width:</source>
        <translation>Musterbreite:</translation>
    </message>
    <message id="kPrintWidthName">
        <source>Pattern width on paper</source>
        <translation>Musterbreite auf dem Papier</translation>
    </message>
    <message id="kPrintTile">
        <source>Tile over the page</source>
        <translation>Über die Seite kacheln</translation>
    </message>
    <message id="kPrintFailed_Title">
        <source>Could not print</source>
        <translation>Drucken nicht möglich</translation>
    </message>
    <message id="kPrintFailed">
        <source>The pattern could not be printed.</source>
        <translation>Das Muster konnte nicht gedruckt werden.</translation>
    </message>
</context>
</TS>
