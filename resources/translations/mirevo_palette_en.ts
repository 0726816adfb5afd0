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
        <translation>Lock</translation>
    </message>
    <message id="kSettingPopover_Lock_Tip">
        <source>kSettingPopover_Lock_Tip</source>
        <translation>Keep this setting as it is when randomizing</translation>
    </message>
</context>
</TS>
