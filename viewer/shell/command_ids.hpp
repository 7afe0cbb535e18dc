// The viewer's command ids (menus, bars, keys): the numbers the modeller's and the viewer's
// resources use less 10000, since the toolkit takes menu ids below 32767 only.
#pragma once

namespace viewer::shell {

inline constexpr int kCmdToolsBar = 23189;
inline constexpr int kCmdVariablesBar = 23080;
inline constexpr int kCmdTransientBar = 23179;
inline constexpr int kCmdMinimizeAll = 23096;
inline constexpr int kCmdRestoreAll = 23097;
inline constexpr int kCmdResetAll = 23211;
inline constexpr int kCmdActivateMain = 23095;
inline constexpr int kCmdSaveImageAs = 23015;
inline constexpr int kCmdLoadImageIntoPaint = 23013;
// The window list: the main frame, then one id per floating frame.
inline constexpr int kCmdWindowFirst = 23083;
inline constexpr int kCmdWindowLast = 23094;

}  // namespace viewer::shell
