<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="SettingsWarnGrayScaleOn_macos">
        <source>Grey-scale mode is on, so colours are not shown. Turn it off in Preferences to pick colours.</source>
        <translation>Der Graustufenmodus ist an, daher werden keine Farben gezeigt. Schalten Sie ihn in den Einstellungen aus, um Farben zu wählen.</translation>
    </message>
    <message id="kSettingPopover_Reset_Tip">
        <source>Reset this setting (0)</source>
        <translation>Diese Einstellung zurücksetzen (0)</translation>
    </message>
    <message id="kSettingPopover_StepDown_Tip">
        <source>Step down (d or Left)</source>
        <translation>Wert verringern (d oder Pfeil links)</translation>
    </message>
    <message id="kSettingPopover_StepUp_Tip">
        <source>Step up (u or Right)</source>
        <translation>Wert erhöhen (u oder Pfeil rechts)</translation>
    </message>
    <message id="kSettingPopover_Lock">
        <source>&amp;Lock</source>
        <translation>&amp;Sperren</translation>
    </message>
    <message id="kSettingPopover_Lock_Tip">
        <source>Keep this setting as it is when randomizing (L)</source>
        <translation>Diese Einstellung beim Würfeln unverändert lassen (L)</translation>
    </message>
    <message id="kSettingPopover_Reset_A11y">
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message id="kSettingPopover_StepDown_A11y">
        <source>Step down</source>
        <translation>Wert verringern</translation>
    </message>
    <message id="kSettingPopover_StepUp_A11y">
        <source>Step up</source>
        <translation>Wert erhöhen</translation>
    </message>
    <message id="kSettingName_function">
        <source>Function</source>
        <translation>Funktion</translation>
    </message>
    <message id="kSettingName_zoom">
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message id="kSettingName_amplitude">
        <source>Amplitude</source>
        <translation>Ampli­tude</translation>
    </message>
    <message id="kSettingName_sliceheight">
        <source>Slice Height</source>
        <translation>Schnitt­höhe</translation>
    </message>
    <message id="kSettingName_waffle">
        <source>Waffle</source>
        <translation>Waffel</translation>
    </message>
    <message id="kSettingName_ripplefreq">
        <source>Ripple Freq</source>
        <translation>Wellen­dichte</translation>
    </message>
    <message id="kSettingName_lensbulge">
        <source>Lens Bulge</source>
        <translation>Linsen­wölbung</translation>
    </message>
    <message id="kSettingName_swirl">
        <source>Swirl</source>
        <translation>Wirbel</translation>
    </message>
    <message id="kSettingName_coloringstyle">
        <source>Coloring Style</source>
        <translation>Farbstil</translation>
    </message>
    <message id="kSettingName_lightcolor">
        <source>Light Color</source>
        <translation>Helle Farbe</translation>
    </message>
    <message id="kSettingName_darkcolor">
        <source>Dark Color</source>
        <translation>Dunkle Farbe</translation>
    </message>
    <message id="kSettingName_transparency">
        <source>Transparency</source>
        <translation>Trans­parenz</translation>
    </message>
    <message id="kSettingName_symmetry">
        <source>Symmetry</source>
        <translation>Sym­metrie</translation>
    </message>
    <message id="kSettingName_tile">
        <source>Tile-Up</source>
        <translation>Kacheln</translation>
    </message>
    <message id="kSettingName_cropinset">
        <source>Crop Inset</source>
        <translation>Be­schnitt</translation>
    </message>
    <message id="kSettingName_borderinset">
        <source>Border Inset</source>
        <translation>Rand­abstand</translation>
    </message>
    <message id="kSettingName_bordersoftness">
        <source>Border Feathering</source>
        <translation>Rand­weichheit</translation>
    </message>
    <message id="kSettingName_borderstyle">
        <source>Border Shape</source>
        <translation>Rand­form</translation>
    </message>
    <message id="kSettingValue_coloringstyle_0">
        <source>Gradient</source>
        <translation>Verlauf</translation>
    </message>
    <message id="kSettingValue_coloringstyle_1">
        <source>Darken</source>
        <translation>Abdunkeln</translation>
    </message>
    <message id="kSettingValue_coloringstyle_2">
        <source>Stripes</source>
        <translation>Streifen</translation>
    </message>
    <message id="kSettingValue_coloringstyle_3">
        <source>Band-It</source>
        <translation>Bänder</translation>
    </message>
    <message id="kSettingValue_coloringstyle_4">
        <source>Thin Lines</source>
        <translation>Dünne Linien</translation>
    </message>
    <message id="kSettingValue_coloringstyle_5">
        <source>Thick Lines</source>
        <translation>Dicke Linien</translation>
    </message>
    <message id="kSettingValue_coloringstyle_6">
        <source>2-color</source>
        <translation>2-farbig</translation>
    </message>
    <message id="kSettingValue_coloringstyle_7">
        <source>4-color</source>
        <translation>4-farbig</translation>
    </message>
    <message id="kSettingValue_transparency_0">
        <source>Opaque</source>
        <translation>Deckend</translation>
    </message>
    <message id="kSettingValue_transparency_1">
        <source>Light-Ramp</source>
        <translation>Helles ausblenden</translation>
    </message>
    <message id="kSettingValue_transparency_2">
        <source>Light-Cutoff</source>
        <translation>Helles wegschneiden</translation>
    </message>
    <message id="kSettingValue_transparency_3">
        <source>Dark-Ramp</source>
        <translation>Dunkles ausblenden</translation>
    </message>
    <message id="kSettingValue_transparency_4">
        <source>Dark-Cutoff</source>
        <translation>Dunkles wegschneiden</translation>
    </message>
    <message id="kSettingValue_symmetry_0">
        <source>No Symmetry</source>
        <translation>Keine Symmetrie</translation>
    </message>
    <message id="kSettingValue_symmetry_1">
        <source>1-axis (Horizontal -)</source>
        <translation>1 Achse (waagerecht -)</translation>
    </message>
    <message id="kSettingValue_symmetry_2">
        <source>1-axis (Vertical |)</source>
        <translation>1 Achse (senkrecht |)</translation>
    </message>
    <message id="kSettingValue_symmetry_3">
        <source>1-axis (Diagonal Fwd)</source>
        <translation>1 Achse (Diagonale vorwärts)</translation>
    </message>
    <message id="kSettingValue_symmetry_4">
        <source>1-axis (Diagonal Back)</source>
        <translation>1 Achse (Diagonale rückwärts)</translation>
    </message>
    <message id="kSettingValue_symmetry_5">
        <source>2-axis (Perpindicular +)</source>
        <translation>2 Achsen (rechtwinklig +)</translation>
    </message>
    <message id="kSettingValue_symmetry_6">
        <source>2-axis (2xDiagonal X)</source>
        <translation>2 Achsen (beide Diagonalen X)</translation>
    </message>
    <message id="kSettingValue_symmetry_7">
        <source>4-axis (Diag&amp;Perpindicular X+)</source>
        <translation>4 Achsen (diagonal und rechtwinklig X+)</translation>
    </message>
    <message id="kSettingValue_tile_0">
        <source>1-up</source>
        <translation>1-fach</translation>
    </message>
    <message id="kSettingValue_tile_1">
        <source>2-up</source>
        <translation>2-fach</translation>
    </message>
    <message id="kSettingValue_tile_2">
        <source>3-up</source>
        <translation>3-fach</translation>
    </message>
    <message id="kSettingValue_tile_3">
        <source>4-up</source>
        <translation>4-fach</translation>
    </message>
    <message id="kSettingValue_borderstyle_0">
        <source>Rect</source>
        <translation>Rechteck</translation>
    </message>
    <message id="kSettingValue_borderstyle_1">
        <source>Round-Rect</source>
        <translation>Abgerundetes Rechteck</translation>
    </message>
    <message id="kSettingValue_borderstyle_2">
        <source>Circle</source>
        <translation>Kreis</translation>
    </message>
    <message id="kWaffleValueOff">
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message id="kWaffleValue_FMT">
        <source>%1x-%2d-%3</source>
        <translation>%1×-%2°-%3</translation>
    </message>
    <message id="kWaffleValueThick">
        <source>Thk</source>
        <translation>dick</translation>
    </message>
    <message id="kWaffleValueThin">
        <source>Thn</source>
        <translation>dünn</translation>
    </message>
    <message id="kSettingDescriptionLine_FMT">
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
</TS>
