// The viewer's command ids (menus, bars, keys): the numbers the modeller's and the viewer's
// resources use less 10000, since the toolkit takes menu ids below 32767 only.
#pragma once

namespace viewer::shell {

inline constexpr int kCmdToolsBar = 23189;
// The framework's toggle of the standard bar (59392) lies beyond the toolkit's ids: one of our own.
inline constexpr int kCmdStandardBar = 22900;
inline constexpr int kCmdVariablesBar = 23080;
inline constexpr int kCmdTransientBar = 23179;
inline constexpr int kCmdMinimizeAll = 23096;
inline constexpr int kCmdRestoreAll = 23097;
inline constexpr int kCmdResetAll = 23211;
inline constexpr int kCmdActivateMain = 23095;
inline constexpr int kCmdSaveImageAs = 23015;
inline constexpr int kCmdLoadImageIntoPaint = 23013;
// The drop-down menus of the Standard bar: streamline kinds (the particles' command is also the
// button's), and the settings file beside the result file (an id of our own).
inline constexpr int kCmdAnimateRibbons = 23047;
inline constexpr int kCmdAnimateRods = 23186;
inline constexpr int kCmdVisualizeFlow = 23198;
inline constexpr int kCmdAnimateParticles = 23198;
inline constexpr int kCmdOpenSettingsFile = 23016;
// The Standard bar's "Save": the plotting state into a settings file.
inline constexpr int kCmdSaveSettingsFile = 23018;
// The document's commands.
inline constexpr int kCmdDelete = 23008;
inline constexpr int kCmdCreateSection = 23035;
inline constexpr int kCmdSetPosition = 23038;
inline constexpr int kCmdZNormal = 23039;  // then Y (23040) and X (23041): normal indexes 0, 1, 2
inline constexpr int kCmdXNormal = 23041;
inline constexpr int kCmdDefaultRange = 23049;
inline constexpr int kCmdFrameRange = 23052;
inline constexpr int kCmdSectionRange = 23053;
inline constexpr int kCmdDisplayModeFirst = 23127;  // wireframe ... variable maximum colour: modes 0 to 4
inline constexpr int kCmdDisplayModeLast = 23131;
inline constexpr int kCmdUnhideFirst = 23200;  // the newest hidden object, then older ones
inline constexpr int kCmdUnhideLast = 23209;
// The Tools bar's buttons (the tool windows).
inline constexpr int kCmdProbe = 23067;
inline constexpr int kCmdSectionBar = 23168;
inline constexpr int kCmdVisualBar = 23190;
inline constexpr int kCmdOptions = 23144;
// The Options dialog at its Palette page.
inline constexpr int kCmdPaletteSelection = 23074;
// "Viewing Options...": the 3D View and the Section View pages.
inline constexpr int kCmdViewOptions3D = 23048;
inline constexpr int kCmdViewOptionsSection = 23072;
inline constexpr int kCmdPaletteBar = 23064;
inline constexpr int kCmdMeasure = 23170;
inline constexpr int kCmdUnits = 23079;
// The section view's "&Move": the probe window follows the pointer (an id of our own).
inline constexpr int kCmdSectionMove = 23033;
// "&Properties" of an objects-manager node; streamline properties (the Options' streamline page).
inline constexpr int kCmdProperties = 23030;
inline constexpr int kCmdStreamlineProperties = 23076;
// The Variables bar's lists.
inline constexpr int kListSectionScalar = 1288;
inline constexpr int kListSectionVector = 1289;
inline constexpr int kListStreamlines = 1290;
inline constexpr int kListSurface = 1291;
inline constexpr int kListVectorColour = 1292;
// The commands of the viewer's own range (a button or item none of them handles is disabled).
inline constexpr int kCmdFirst = 23000;
inline constexpr int kCmdLast = 23299;
// The window list: the main frame, then one id per floating frame.
inline constexpr int kCmdWindowFirst = 23083;
inline constexpr int kCmdWindowLast = 23094;

}  // namespace viewer::shell
