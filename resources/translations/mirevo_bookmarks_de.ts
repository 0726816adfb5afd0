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
</context>
</TS>
