<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="SettingsWarnGrayScaleOn_macos">
        <source>SettingsWarnGrayScaleOn_macos</source>
        <translation>Grey-scale mode is on, so colours are not shown. Turn it off in Preferences to pick colours.</translation>
    </message>
    <message id="kSettingPopover_Reset_Tip">
        <source>kSettingPopover_Reset_Tip</source>
        <translation>Reset this setting (0)</translation>
    </message>
    <message id="kSettingPopover_StepDown_Tip">
        <source>kSettingPopover_StepDown_Tip</source>
        <translation>Step down (d or Left)</translation>
    </message>
    <message id="kSettingPopover_StepUp_Tip">
        <source>kSettingPopover_StepUp_Tip</source>
        <translation>Step up (u or Right)</translation>
    </message>
    <message id="kSettingPopover_Lock">
        <source>kSettingPopover_Lock</source>
        <translation>&amp;Lock</translation>
    </message>
    <message id="kSettingPopover_Lock_Tip">
        <source>kSettingPopover_Lock_Tip</source>
        <translation>Keep this setting as it is when randomizing (L)</translation>
    </message>
    <message id="kSettingPopover_Reset_A11y">
        <source>kSettingPopover_Reset_A11y</source>
        <translation>Reset</translation>
    </message>
    <message id="kSettingPopover_StepDown_A11y">
        <source>kSettingPopover_StepDown_A11y</source>
        <translation>Step down</translation>
    </message>
    <message id="kSettingPopover_StepUp_A11y">
        <source>kSettingPopover_StepUp_A11y</source>
        <translation>Step up</translation>
    </message>
    <message id="kSettingName_function">
        <source>kSettingName_function</source>
        <translation>Function</translation>
    </message>
    <message id="kSettingName_zoom">
        <source>kSettingName_zoom</source>
        <translation>Zoom</translation>
    </message>
    <message id="kSettingName_amplitude">
        <source>kSettingName_amplitude</source>
        <translation>Amplitude</translation>
    </message>
    <message id="kSettingName_sliceheight">
        <source>kSettingName_sliceheight</source>
        <translation>Slice Height</translation>
    </message>
    <message id="kSettingName_waffle">
        <source>kSettingName_waffle</source>
        <translation>Waffle</translation>
    </message>
    <message id="kSettingName_ripplefreq">
        <source>kSettingName_ripplefreq</source>
        <translation>Ripple Freq</translation>
    </message>
    <message id="kSettingName_lensbulge">
        <source>kSettingName_lensbulge</source>
        <translation>Lens Bulge</translation>
    </message>
    <message id="kSettingName_swirl">
        <source>kSettingName_swirl</source>
        <translation>Swirl</translation>
    </message>
    <message id="kSettingName_coloringstyle">
        <source>kSettingName_coloringstyle</source>
        <translation>Coloring Style</translation>
    </message>
    <message id="kSettingName_lightcolor">
        <source>kSettingName_lightcolor</source>
        <translation>Light Color</translation>
    </message>
    <message id="kSettingName_darkcolor">
        <source>kSettingName_darkcolor</source>
        <translation>Dark Color</translation>
    </message>
    <message id="kSettingName_transparency">
        <source>kSettingName_transparency</source>
        <translation>Transparency</translation>
    </message>
    <message id="kSettingName_symmetry">
        <source>kSettingName_symmetry</source>
        <translation>Symmetry</translation>
    </message>
    <message id="kSettingName_tile">
        <source>kSettingName_tile</source>
        <translation>Tile-Up</translation>
    </message>
    <message id="kSettingName_cropinset">
        <source>kSettingName_cropinset</source>
        <translation>Crop Inset</translation>
    </message>
    <message id="kSettingName_borderinset">
        <source>kSettingName_borderinset</source>
        <translation>Border Inset</translation>
    </message>
    <message id="kSettingName_bordersoftness">
        <source>kSettingName_bordersoftness</source>
        <translation>Border Feathering</translation>
    </message>
    <message id="kSettingName_borderstyle">
        <source>kSettingName_borderstyle</source>
        <translation>Border Shape</translation>
    </message>
    <message id="kSettingValue_coloringstyle_0">
        <source>kSettingValue_coloringstyle_0</source>
        <translation>Gradient</translation>
    </message>
    <message id="kSettingValue_coloringstyle_1">
        <source>kSettingValue_coloringstyle_1</source>
        <translation>Darken</translation>
    </message>
    <message id="kSettingValue_coloringstyle_2">
        <source>kSettingValue_coloringstyle_2</source>
        <translation>Stripes</translation>
    </message>
    <message id="kSettingValue_coloringstyle_3">
        <source>kSettingValue_coloringstyle_3</source>
        <translation>Band-It</translation>
    </message>
    <message id="kSettingValue_coloringstyle_4">
        <source>kSettingValue_coloringstyle_4</source>
        <translation>Thin Lines</translation>
    </message>
    <message id="kSettingValue_coloringstyle_5">
        <source>kSettingValue_coloringstyle_5</source>
        <translation>Thick Lines</translation>
    </message>
    <message id="kSettingValue_coloringstyle_6">
        <source>kSettingValue_coloringstyle_6</source>
        <translation>2-color</translation>
    </message>
    <message id="kSettingValue_coloringstyle_7">
        <source>kSettingValue_coloringstyle_7</source>
        <translation>4-color</translation>
    </message>
    <message id="kSettingValue_transparency_0">
        <source>kSettingValue_transparency_0</source>
        <translation>Opaque</translation>
    </message>
    <message id="kSettingValue_transparency_1">
        <source>kSettingValue_transparency_1</source>
        <translation>Light-Ramp</translation>
    </message>
    <message id="kSettingValue_transparency_2">
        <source>kSettingValue_transparency_2</source>
        <translation>Light-Cutoff</translation>
    </message>
    <message id="kSettingValue_transparency_3">
        <source>kSettingValue_transparency_3</source>
        <translation>Dark-Ramp</translation>
    </message>
    <message id="kSettingValue_transparency_4">
        <source>kSettingValue_transparency_4</source>
        <translation>Dark-Cutoff</translation>
    </message>
    <message id="kSettingValue_symmetry_0">
        <source>kSettingValue_symmetry_0</source>
        <translation>No Symmetry</translation>
    </message>
    <message id="kSettingValue_symmetry_1">
        <source>kSettingValue_symmetry_1</source>
        <translation>1-axis (Horizontal -)</translation>
    </message>
    <message id="kSettingValue_symmetry_2">
        <source>kSettingValue_symmetry_2</source>
        <translation>1-axis (Vertical |)</translation>
    </message>
    <message id="kSettingValue_symmetry_3">
        <source>kSettingValue_symmetry_3</source>
        <translation>1-axis (Diagonal Fwd)</translation>
    </message>
    <message id="kSettingValue_symmetry_4">
        <source>kSettingValue_symmetry_4</source>
        <translation>1-axis (Diagonal Back)</translation>
    </message>
    <message id="kSettingValue_symmetry_5">
        <source>kSettingValue_symmetry_5</source>
        <translation>2-axis (Perpindicular +)</translation>
    </message>
    <message id="kSettingValue_symmetry_6">
        <source>kSettingValue_symmetry_6</source>
        <translation>2-axis (2xDiagonal X)</translation>
    </message>
    <message id="kSettingValue_symmetry_7">
        <source>kSettingValue_symmetry_7</source>
        <translation>4-axis (Diag&amp;Perpindicular X+)</translation>
    </message>
    <message id="kSettingValue_tile_0">
        <source>kSettingValue_tile_0</source>
        <translation>1-up</translation>
    </message>
    <message id="kSettingValue_tile_1">
        <source>kSettingValue_tile_1</source>
        <translation>2-up</translation>
    </message>
    <message id="kSettingValue_tile_2">
        <source>kSettingValue_tile_2</source>
        <translation>3-up</translation>
    </message>
    <message id="kSettingValue_tile_3">
        <source>kSettingValue_tile_3</source>
        <translation>4-up</translation>
    </message>
    <message id="kSettingValue_borderstyle_0">
        <source>kSettingValue_borderstyle_0</source>
        <translation>Rect</translation>
    </message>
    <message id="kSettingValue_borderstyle_1">
        <source>kSettingValue_borderstyle_1</source>
        <translation>Round-Rect</translation>
    </message>
    <message id="kSettingValue_borderstyle_2">
        <source>kSettingValue_borderstyle_2</source>
        <translation>Circle</translation>
    </message>
    <message id="kWaffleValueOff">
        <source>kWaffleValueOff</source>
        <translation>off</translation>
    </message>
    <message id="kWaffleValue_FMT">
        <source>kWaffleValue_FMT</source>
        <translation>%1x-%2d-%3</translation>
    </message>
    <message id="kWaffleValueThick">
        <source>kWaffleValueThick</source>
        <translation>Thk</translation>
    </message>
    <message id="kWaffleValueThin">
        <source>kWaffleValueThin</source>
        <translation>Thn</translation>
    </message>
    <message id="kSettingDescriptionLine_FMT">
        <source>kSettingDescriptionLine_FMT</source>
        <translation>%1: %2</translation>
    </message>
</context>
</TS>
