<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="kstrCreatedItemName">
        <source>pattern</source>
        <translation>Muster</translation>
    </message>
    <message id="kMagicCodeDisplayName">
        <source>magic code</source>
        <translation>Zaubercode</translation>
    </message>
    <message id="kLoadBookmarkButtonTxt">
        <source>Load Pattern</source>
        <translation>Muster laden</translation>
    </message>
    <message id="kSaveBookmarkButtonTxt">
        <source>Bookmark This Pattern</source>
        <translation>Dieses Muster merken</translation>
    </message>
    <message id="kClearSelectedBookmarkButtonTxt">
        <source>Remove Selected</source>
        <translation>Auswahl entfernen</translation>
    </message>
    <message id="kClearAllBookmarkButtonTxt">
        <source>Remove All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message id="kMagicCodePlaceholder">
        <source>Type or paste a %1</source>
        <translation>%1 eingeben oder einfügen</translation>
    </message>
    <message id="kMagicCodePromptText0">
        <source>Every %1 has a magic code that makes it again, here or on any other computer running Mirevo.</source>
        <translation>Jedes %1 hat einen Zaubercode, der es wieder erzeugt – hier oder auf jedem anderen Computer mit Mirevo.</translation>
    </message>
    <message id="kMagicCodePromptText1Full">
        <source>Pick a bookmarked %1 below and press “%2”. %3 of %4 bookmarks are in use.</source>
        <translation>Wählen Sie unten ein %1 aus den Lesezeichen und drücken Sie „%2“. %3 von %4 Lesezeichen sind belegt.</translation>
    </message>
    <message id="kMagicCodePromptText1Empty">
        <source>No bookmarks yet: bookmark the current %1 to keep it here, then pick it later and press “%2”.</source>
        <translation>Noch keine Lesezeichen: Setzen Sie ein Lesezeichen für das aktuelle %1, um es hier aufzubewahren; wählen Sie es später aus und drücken Sie „%2“.</translation>
    </message>
    <message id="kMagicCodePromptText2">
        <source>Or type or paste a %2 of %1 characters above and press “%3”.</source>
        <translation>Oder geben Sie oben einen %2 aus %1 Zeichen ein oder fügen Sie ihn ein, und drücken Sie „%3“.</translation>
    </message>
    <message id="kErrMagicCode_FMT">
        <source>kErrMagicCode_%1</source>
        <translation>kErrMagicCode_%1</translation>
    </message>
    <message id="kErrMagicCode_101">
        <source>This is not a %1: it may hold only the letters a c d e f g h j k m p r s t w x (in either case) and dashes.</source>
        <translation>Dies ist kein %1: Er darf nur die Buchstaben a c d e f g h j k m p r s t w x (groß oder klein) und Bindestriche enthalten.</translation>
    </message>
    <message id="kErrMagicCode_102">
        <source>A %1 has exactly %2 characters, dashes included.</source>
        <translation>Ein %1 hat genau %2 Zeichen, Bindestriche mitgezählt.</translation>
    </message>
    <message id="kErrMagicCode_103">
        <source>This %1 is not one this version of Mirevo can load: its codes start with “%2”.</source>
        <translation>Diesen %1 kann diese Version von Mirevo nicht laden: Ihre Codes beginnen mit „%2“.</translation>
    </message>
    <message id="kShareMenuCopy">
        <source>Copy Picture and Description</source>
        <translation>Bild und Beschreibung kopieren</translation>
    </message>
    <message id="kShareMenuCopyLink">
        <source>Copy Link</source>
        <translation>Link kopieren</translation>
    </message>
    <message id="kShareMenuSaveToPictures">
        <source>Save to Pictures Folder</source>
        <translation>Im Bilder-Ordner speichern</translation>
    </message>
    <message id="kShareMenuOpenInViewer">
        <source>Open in Image Viewer</source>
        <translation>In Bildbetrachter öffnen</translation>
    </message>
    <message id="kShareMenuEmail">
        <source>E-mail Picture…</source>
        <translation>Bild per E-Mail senden…</translation>
    </message>
    <message id="kShareEmailSubject_FMT">
        <source>A %1 made with %2</source>
        <translation>Ein mit %2 erstelltes %1</translation>
    </message>
    <message id="kShareFailed_Title">
        <source>Could not share the picture</source>
        <translation>Das Bild konnte nicht geteilt werden</translation>
    </message>
    <message id="kShareFailed_FMT">
        <source>No program on this computer took the picture at %1. It is saved there; open or send it by hand.</source>
        <translation>Kein Programm auf diesem Computer hat das Bild unter %1 angenommen. Es ist dort gespeichert; öffnen oder versenden Sie es von Hand.</translation>
    </message>
    <message id="kCancelBookmarkButtonTxt">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="kSavedTo_FMT">
        <source>Saved to %1</source>
        <translation>Gespeichert unter %1</translation>
    </message>
    <message id="kMenuBookmarkLibrary">
        <source>Bookmark Library…</source>
        <translation>Lesezeichen-Bibliothek…</translation>
    </message>
    <message id="kLibraryWindowTitle">
        <source>Bookmark Library</source>
        <translation>Lesezeichen-Bibliothek</translation>
    </message>
    <message id="kLibraryFilterPlaceholder">
        <source>Filter by name</source>
        <translation>Nach Namen filtern</translation>
    </message>
    <message id="kLibraryFilterName">
        <source>Filter bookmarks by name</source>
        <translation>Lesezeichen nach Namen filtern</translation>
    </message>
    <message id="kLibraryOrderLabel">
        <source>Sort:</source>
        <translation>Sortieren:</translation>
    </message>
    <message id="kLibraryOrderName">
        <source>Sort order</source>
        <translation>Sortierung</translation>
    </message>
    <message id="kLibraryOrderNewest">
        <source>Newest First</source>
        <translation>Neueste zuerst</translation>
    </message>
    <message id="kLibraryOrderByName">
        <source>Name A–Z</source>
        <translation>Name A–Z</translation>
    </message>
    <message id="kLibraryListName">
        <source>Bookmarks</source>
        <translation>Lesezeichen</translation>
    </message>
    <message id="kLibraryOpenButton">
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message id="kLibraryDeleteButton">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="kLibraryImportButton">
        <source>Import…</source>
        <translation>Importieren…</translation>
    </message>
    <message id="kLibraryExportButton">
        <source>Export…</source>
        <translation>Exportieren…</translation>
    </message>
    <message id="kDeleteBookmarksTitle">
        <source>Delete %1 bookmarks?</source>
        <translation>%1 Lesezeichen löschen?</translation>
    </message>
    <message id="kLibraryCountNone">
        <source>No bookmarks</source>
        <translation>Keine Lesezeichen</translation>
    </message>
    <message id="kLibraryCountOne">
        <source>1 bookmark</source>
        <translation>1 Lesezeichen</translation>
    </message>
    <message id="kLibraryCount_FMT">
        <source>%1 bookmarks</source>
        <translation>%1 Lesezeichen</translation>
    </message>
    <message id="kLibraryCountFiltered_FMT">
        <source>%1 of %2 bookmarks</source>
        <translation>%1 von %2 Lesezeichen</translation>
    </message>
    <message id="kStepImportBookmarks">
        <source>Import Bookmarks</source>
        <translation>Lesezeichen importieren</translation>
    </message>
    <message id="kImportPanelTitle">
        <source>Import Bookmarks</source>
        <translation>Lesezeichen importieren</translation>
    </message>
    <message id="kImportPanelFilter">
        <source>Pictures (*.png *.jpg *.jpeg *.webp *.tif *.tiff)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.webp *.tif *.tiff)</translation>
    </message>
    <message id="kExportPanelTitle">
        <source>Export Bookmarks to a Folder</source>
        <translation>Lesezeichen in einen Ordner exportieren</translation>
    </message>
    <message id="kImportProgress">
        <source>Importing bookmarks…</source>
        <translation>Lesezeichen werden importiert …</translation>
    </message>
    <message id="kExportProgress">
        <source>Exporting bookmarks…</source>
        <translation>Lesezeichen werden exportiert …</translation>
    </message>
    <message id="kImportDoneTitle">
        <source>Import finished</source>
        <translation>Import abgeschlossen</translation>
    </message>
    <message id="kExportDoneTitle">
        <source>Export finished</source>
        <translation>Export abgeschlossen</translation>
    </message>
    <message id="kImportedOne">
        <source>Imported 1 bookmark</source>
        <translation>1 Lesezeichen importiert</translation>
    </message>
    <message id="kImported_FMT">
        <source>Imported %1 bookmarks</source>
        <translation>%1 Lesezeichen importiert</translation>
    </message>
    <message id="kImportKnownOne">
        <source>1 was already in the library</source>
        <translation>1 war schon in der Bibliothek</translation>
    </message>
    <message id="kImportKnown_FMT">
        <source>%1 were already in the library</source>
        <translation>%1 waren schon in der Bibliothek</translation>
    </message>
    <message id="kImportNoPatternOne">
        <source>1 file carries no pattern</source>
        <translation>1 Datei trägt kein Muster</translation>
    </message>
    <message id="kImportNoPattern_FMT">
        <source>%1 files carry no pattern</source>
        <translation>%1 Dateien tragen kein Muster</translation>
    </message>
    <message id="kImportRefusedOne">
        <source>1 did not fit into the full library</source>
        <translation>1 passte nicht mehr in die volle Bibliothek</translation>
    </message>
    <message id="kImportRefused_FMT">
        <source>%1 did not fit into the full library</source>
        <translation>%1 passten nicht mehr in die volle Bibliothek</translation>
    </message>
    <message id="kExportedOne">
        <source>Exported 1 bookmark to %1</source>
        <translation>1 Lesezeichen nach %1 exportiert</translation>
    </message>
    <message id="kExported_FMT">
        <source>Exported %1 bookmarks to %2</source>
        <translation>%1 Lesezeichen nach %2 exportiert</translation>
    </message>
    <message id="kExportFailedOne">
        <source>1 could not be written</source>
        <translation>1 konnte nicht geschrieben werden</translation>
    </message>
    <message id="kExportFailed_FMT">
        <source>%1 could not be written</source>
        <translation>%1 konnten nicht geschrieben werden</translation>
    </message>
    <message id="kLibraryEmptyHint">
        <source>No bookmarks yet. File → Save to Bookmarks (Ctrl+D) keeps the current pattern here; Import… takes pictures Mirevo made, or drop them on this window.</source>
        <translation>Noch keine Lesezeichen. Datei → Als Lesezeichen speichern (Strg+D) legt das aktuelle Muster hier ab; Importieren… übernimmt Bilder, die Mirevo gemacht hat, oder ziehen Sie sie auf dieses Fenster.</translation>
    </message>
    <message id="kLibraryNoMatch_FMT">
        <source>No bookmark’s name contains “%1”.</source>
        <translation>Kein Lesezeichenname enthält „%1“.</translation>
    </message>
    <message id="kBookmarkPopover_A11y">
        <source>Bookmarks</source>
        <translation>Lesezeichen</translation>
    </message>
    <message id="kBookmarkPopover_Code_A11y">
        <source>Magic code</source>
        <translation>Zaubercode</translation>
    </message>
    <message id="kBookmarkPopover_List_A11y">
        <source>Bookmarked patterns</source>
        <translation>Gemerkte Muster</translation>
    </message>
    <message id="kBookmarkPopover_CodeValid_A11y">
        <source>The magic code is valid</source>
        <translation>Der Zaubercode ist gültig</translation>
    </message>
    <message id="kBookmarkPopover_CodeInvalid_A11y">
        <source>The magic code is not valid</source>
        <translation>Der Zaubercode ist nicht gültig</translation>
    </message>
</context>
</TS>
