// The viewer's command ids as the toolkit takes them (menus, bars, keys): the command numbers of
// document/command_ids.hpp less their offset, since the toolkit takes menu ids below 32768 only.
#pragma once

#include "document/command_ids.hpp"

namespace viewer::shell {

constexpr int Wx(int command) { return command - command::kToolkitOffset; }

inline constexpr int kCmdToolsBar = Wx(command::kToolsBar);
inline constexpr int kCmdStandardBar = Wx(command::kStandardBar);
inline constexpr int kCmdVariablesBar = Wx(command::kVariablesBar);
inline constexpr int kCmdTransientBar = Wx(command::kTransientBar);
inline constexpr int kCmdMinimizeAll = Wx(command::kMinimizeAll);
inline constexpr int kCmdRestoreAll = Wx(command::kRestoreAll);
inline constexpr int kCmdResetAll = Wx(command::kResetAll);
inline constexpr int kCmdActivateMain = Wx(command::kActivateMain);
inline constexpr int kCmdSaveImageAs = Wx(command::kSaveImageAs);
inline constexpr int kCmdLoadImageIntoPaint = Wx(command::kLoadImageIntoPaint);
// The drop-down menus of the Standard bar: streamline kinds (the particles' command is also the
// button's), and the settings file beside the result file.
inline constexpr int kCmdAnimateRibbons = Wx(command::kAnimateRibbons);
inline constexpr int kCmdAnimateRods = Wx(command::kAnimateRods);
inline constexpr int kCmdVisualizeFlow = Wx(command::kAnimateParticles);
inline constexpr int kCmdAnimateParticles = Wx(command::kAnimateParticles);
inline constexpr int kCmdOpenSettingsFile = Wx(command::kOpenSettingsFile);
// The Standard bar's "Save": the plotting state into a settings file.
inline constexpr int kCmdSaveSettingsFile = Wx(command::kSaveSettingsFile);
// The document's commands.
inline constexpr int kCmdDelete = Wx(command::kDelete);
inline constexpr int kCmdCreateSection = Wx(command::kCreateSection);
inline constexpr int kCmdSetPosition = Wx(command::kSetPosition);
inline constexpr int kCmdZNormal = Wx(command::kZNormal);  // then Y and X: normal indexes 0, 1, 2
inline constexpr int kCmdYNormal = Wx(command::kYNormal);
inline constexpr int kCmdXNormal = Wx(command::kXNormal);
inline constexpr int kCmdDefaultRange = Wx(command::kDefaultRange);
inline constexpr int kCmdComponentRange = Wx(command::kComponentRange);
inline constexpr int kCmdVariableRange = Wx(command::kVariableRange);
inline constexpr int kCmdFrameRange = Wx(command::kFrameRange);
inline constexpr int kCmdSectionRange = Wx(command::kSectionRange);
inline constexpr int kCmdStreamlineRange = Wx(command::kStreamlineRange);
inline constexpr int kCmdDisplayModeFirst = Wx(command::kWireframe);  // wireframe ... variable maximum colour: modes 0 to 4
inline constexpr int kCmdDisplayModeLast = Wx(command::kVariableMaxColour);
inline constexpr int kCmdUnhideFirst = Wx(command::kUnhideFirst);  // the newest hidden object, then older ones
inline constexpr int kCmdUnhideLast = Wx(command::kUnhideLast);
inline constexpr int kCmdFog = Wx(command::kFog);
// The Tools bar's buttons (the tool windows).
inline constexpr int kCmdProbe = Wx(command::kProbe);
inline constexpr int kCmdSectionBar = Wx(command::kSectionBar);
inline constexpr int kCmdVisualBar = Wx(command::kVisualBar);
inline constexpr int kCmdOptions = Wx(command::kOptions);
// The Options dialog at its Palette page.
inline constexpr int kCmdPaletteSelection = Wx(command::kPaletteSelection);
// "Viewing Options...": the 3D View and the Section View pages.
inline constexpr int kCmdViewOptions3D = Wx(command::kViewOptions3D);
inline constexpr int kCmdViewOptionsSection = Wx(command::kViewOptionsSection);
inline constexpr int kCmdPaletteBar = Wx(command::kPaletteBar);
inline constexpr int kCmdMeasure = Wx(command::kMeasure);
inline constexpr int kCmdUnits = Wx(command::kUnits);
// The section view's "&Move": the probe window follows the pointer.
inline constexpr int kCmdSectionMove = Wx(command::kSectionMove);
// "&Properties" of an objects-manager node; streamline properties (the Options' streamline page).
inline constexpr int kCmdProperties = Wx(command::kProperties);
inline constexpr int kCmdStreamlineProperties = Wx(command::kStreamlineOptions);
inline constexpr int kCmdAnimationOptions = Wx(command::kAnimationOptions);
// The Variables bar's lists (control ids).
inline constexpr int kListSectionScalar = 1288;
inline constexpr int kListSectionVector = 1289;
inline constexpr int kListStreamlines = 1290;
inline constexpr int kListSurface = 1291;
inline constexpr int kListVectorColour = 1292;
// The commands of the viewer's own range (a button or item none of them handles is disabled).
inline constexpr int kCmdFirst = Wx(command::kFirst);
inline constexpr int kCmdLast = Wx(command::kLast);
// The window list: the main frame, then one id per floating frame.
inline constexpr int kCmdWindowFirst = Wx(command::kWindowFirst);
inline constexpr int kCmdWindowLast = Wx(command::kWindowLast);

}  // namespace viewer::shell
