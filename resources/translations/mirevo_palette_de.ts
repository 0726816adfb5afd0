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
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message id="kSettingPopover_Lock_Tip">
        <source>Keep this setting as it is when randomizing</source>
        <translation>Diese Einstellung beim Würfeln unverändert lassen</translation>
    </message>
</context>
</TS>
