<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="AboutWindowTitle">
        <source>About Mirevo</source>
        <translation>Über Mirevo</translation>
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
        <translation>Copyright © 2026 Die Mirevo-Entwickler. Alle Rechte vorbehalten.</translation>
    </message>
    <message id="VisitOmWebsiteButton">
        <source>Visit Web Site</source>
        <translation>Webseite besuchen</translation>
    </message>
    <message id="VisitOmWebsiteURL">
        <source>https://mirevo.org/</source>
        <translation>https://mirevo.org/</translation>
    </message>
    <message id="Credits">
        <source>Mirevo, by the Mirevo developers.</source>
        <translation>Mirevo, von den Mirevo-Entwicklern.</translation>
    </message>
    <message id="ExtraCredits">
        <source>Mirevo, by the Mirevo developers. Built with Qt, Exiv2 and oneTBB.</source>
        <translation>Mirevo, von den Mirevo-Entwicklern. Erstellt mit Qt, Exiv2 und oneTBB.</translation>
    </message>
    <message id="kAboutBoxDetailsCheckbox">
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message id="kAboutBoxLeaveReviewButton">
        <source>Leave a Review</source>
        <translation>Bewertung schreiben</translation>
    </message>
    <message id="kAboutBoxMusicAsset">
        <source>about-music</source>
        <translation>about-music</translation>
    </message>
    <message id="kUserGuideDocName_macos">
        <source>MirevoUserGuide</source>
        <translation>MirevoBenutzerhandbuch</translation>
    </message>
    <message id="kUserGuideTitleFmt">
        <source>%1 User Guide</source>
        <translation>%1-Handbuch</translation>
    </message>
    <message id="kUserGuideMissingText">
        <source>The user guide could not be opened.
It may be missing from this installation of Mirevo.</source>
        <translation>Das Handbuch konnte nicht geöffnet werden.
Möglicherweise fehlt es in dieser Mirevo-Installation.</translation>
    </message>
    <message id="kUserGuideDoneButton">
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message id="kIntroSheetTextTitle">
        <source>Welcome to %1</source>
        <translation>Willkommen bei %1</translation>
    </message>
    <message id="kIntroSheetTextPage1of2">
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message id="kIntroSheetShowEveryTime">
        <source>Show this introduction every time Mirevo starts</source>
        <translation>Diese Einführung bei jedem Start von Mirevo zeigen</translation>
    </message>
    <message id="kIntroSheetNextButton">
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message id="kIntroSheetDoneButton">
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message id="IntroPageTitleText01">
        <source>Patterns from pure mathematics</source>
        <translation>Muster aus reiner Mathematik</translation>
    </message>
    <message id="IntroPageContentText01">
        <source>Mirevo turns 64 mathematical pattern functions into decorative pictures: tiles, wallpapers, ornaments and textures.

Every pattern is shaped by eighteen settings, and the preview is drawn again the moment you change one.</source>
        <translation>Mirevo macht aus 64 mathematischen Musterfunktionen dekorative Bilder: Kacheln, Tapeten, Ornamente und Texturen.

Jedes Muster wird von achtzehn Einstellungen geformt, und die Vorschau wird neu gezeichnet, sobald Sie eine davon ändern.</translation>
    </message>
    <message id="IntroPageTitleText02">
        <source>Play with the settings</source>
        <translation>Mit den Einstellungen spielen</translation>
    </message>
    <message id="IntroPageContentText02">
        <source>Click any button in the settings palette to open its control, then slide or pick a value: Zoom, Swirl, Symmetry, Tile-Up, colours, borders and more.

Not sure where to start? Press Randomize a few times. Mirevo chooses settings that tend to look good, and Reset takes you back to the start.</source>
        <translation>Klicken Sie auf eine Schaltfläche der Einstellungspalette, um ihren Regler zu öffnen, und schieben oder wählen Sie dann einen Wert: Zoom, Wirbel, Symmetrie, Kacheln, Farben, Ränder und mehr.

Sie wissen nicht, womit Sie anfangen sollen? Drücken Sie ein paar Mal auf „Würfeln“. Mirevo wählt Einstellungen, die meist gut aussehen, und „Zurücksetzen“ bringt Sie zurück zum Anfang.</translation>
    </message>
    <message id="IntroPageTitleText03">
        <source>Share it with a magic code</source>
        <translation>Teilen mit einem Zaubercode</translation>
    </message>
    <message id="IntroPageContentText03">
        <source>Every pattern can be written as a magic code of 47 characters. Send the code to a friend: pasting it into Mirevo gives them exactly the same pattern, on any computer, at any size.</source>
        <translation>Jedes Muster lässt sich als Zaubercode aus 47 Zeichen schreiben. Schicken Sie den Code an Freunde: In Mirevo eingefügt, ergibt er genau dasselbe Muster – auf jedem Computer, in jeder Größe.</translation>
    </message>
    <message id="IntroPageTitleText04">
        <source>Keep your favourites</source>
        <translation>Lieblingsmuster behalten</translation>
    </message>
    <message id="IntroPageContentText04">
        <source>Bookmark the patterns you love; each bookmark keeps a small picture so you can find it again.

Save a pattern as a PNG or JPEG picture, copy it to paste elsewhere, or share it straight from the Share button.</source>
        <translation>Setzen Sie Lesezeichen für die Muster, die Sie lieben; jedes Lesezeichen behält ein kleines Bild, damit Sie das Muster wiederfinden.

Speichern Sie ein Muster als PNG- oder JPEG-Bild, kopieren Sie es, um es anderswo einzufügen, oder teilen Sie es direkt mit der Schaltfläche „Teilen“.</translation>
    </message>
    <message id="IntroPageTitleText05">
        <source>Make it yours</source>
        <translation>Ganz nach Ihrem Geschmack</translation>
    </message>
    <message id="IntroPageContentText05">
        <source>The preferences let you choose the picture size and file type, a file name prefix, crop marks and grey scale, and whether Mirevo opens with your last pattern or a new surprise.

The user guide in the Help menu explains every setting. Have fun making patterns!</source>
        <translation>In den Einstellungen wählen Sie Bildgröße und Dateityp, ein Präfix für Dateinamen, Schnittmarken und Graustufen und ob Mirevo mit Ihrem letzten Muster oder einer neuen Überraschung startet.

Das Handbuch im Menü „Hilfe“ erklärt jede Einstellung. Viel Spaß mit Ihren Mustern!</translation>
    </message>
    <message id="kBetaNotesWindowTitle">
        <source>Release Notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message id="kBetaNotesText">
        <source>## Mirevo 1.0.0

The first release of Mirevo: 64 pattern functions, 18 settings, magic codes, bookmarks, saving and sharing, and the `mirevo render` and `mirevo code` commands.</source>
        <translation>## Mirevo 1.0.0

Die erste Version von Mirevo: 64 Musterfunktionen, 18 Einstellungen, Zaubercodes, Lesezeichen, Speichern und Teilen sowie die Befehle `mirevo render` und `mirevo code`.</translation>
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
        <translation>Mirevo-Einstellungen</translation>
    </message>
    <message id="kPrefsTabGeneral">
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message id="kPrefsTabAppearance">
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message id="kPrefsStartupLabel">
        <source>At start-up, show:</source>
        <translation>Beim Start zeigen:</translation>
    </message>
    <message id="kPrefsStartupLastPattern">
        <source>The last pattern</source>
        <translation>Das letzte Muster</translation>
    </message>
    <message id="kPrefsStartupRandomPattern">
        <source>A new random pattern</source>
        <translation>Ein neues Zufallsmuster</translation>
    </message>
    <message id="kPrefsFileTypeLabel">
        <source>Picture file type:</source>
        <translation>Dateityp der Bilder:</translation>
    </message>
    <message id="kPrefsFileNamePrefixLabel">
        <source>File name prefix:</source>
        <translation>Präfix für Dateinamen:</translation>
    </message>
    <message id="kPrefsFileNamePrefixPlaceholder">
        <source>none</source>
        <translation>keines</translation>
    </message>
    <message id="kPrefsImagePixelSizeLabel">
        <source>Picture size in pixels:</source>
        <translation>Bildgröße in Pixeln:</translation>
    </message>
    <message id="kPrefsImagePixelRangeFmt">
        <source>(%1 to %2)</source>
        <translation>(%1 bis %2)</translation>
    </message>
    <message id="kPrefsCropMarksOnFiles">
        <source>Draw crop marks on saved pictures</source>
        <translation>Schnittmarken auf gespeicherte Bilder zeichnen</translation>
    </message>
    <message id="kPrefsCropMarksOnPrints">
        <source>Draw crop marks on prints</source>
        <translation>Schnittmarken auf Ausdrucke zeichnen</translation>
    </message>
    <message id="kPrefsReminderNotes">
        <source>Remind me now and then that new patterns are waiting</source>
        <translation>Ab und zu daran erinnern, dass neue Muster warten</translation>
    </message>
    <message id="kPrefsUseGrayScale">
        <source>Draw patterns in grey scale</source>
        <translation>Muster in Graustufen zeichnen</translation>
    </message>
    <message id="kPrefsDarkModeStyle">
        <source>Dark window appearance</source>
        <translation>Dunkle Fensterdarstellung</translation>
    </message>
    <message id="kPrefsStickySliders">
        <source>Keep setting sliders open after a change</source>
        <translation>Regler nach einer Änderung geöffnet lassen</translation>
    </message>
    <message id="kPrefsShowSettingLabels">
        <source>Show setting names in the palette</source>
        <translation>Namen der Einstellungen in der Palette zeigen</translation>
    </message>
    <message id="kPrefsGraphicsPriorityLabel">
        <source>Graphics priority:</source>
        <translation>Grafikpriorität:</translation>
    </message>
    <message id="kPrefsGraphicsPriorityLow">
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message id="kPrefsGraphicsPriorityHigh">
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message id="kErrOpenWebPage_Title">
        <source>Could not open the web page</source>
        <translation>Die Webseite konnte nicht geöffnet werden</translation>
    </message>
    <message id="kErrOpenWebPage_FMT">
        <source>No web browser took the address %1. Open it in a browser of your choice.</source>
        <translation>Kein Webbrowser hat die Adresse %1 angenommen. Öffnen Sie sie in einem Browser Ihrer Wahl.</translation>
    </message>
    <message id="kUserGuideSearchPlaceholder">
        <source>Search the guide</source>
        <translation>Im Handbuch suchen</translation>
    </message>
    <message id="kUserGuideSearchName">
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message id="kUserGuideContentsName">
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message id="kUserGuideTextName">
        <source>User guide</source>
        <translation>Handbuch</translation>
    </message>
    <message id="kUserGuideSearchNotFound">
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message id="kCreditsResourceName_FMT">
        <source>%1</source>
        <translation>%1_de</translation>
    </message>
</context>
</TS>
