// The viewer's help topics: the context ids its help book opens at (docs/help/vistrane/book.txt
// gives each its page), one per frame and tool window, and the Options dialog's pages.
#pragma once

#include <array>

class wxWindow;

namespace viewer::shell {

inline constexpr int kHelpContextBase = 0x20000;
inline constexpr int kSceneFrameHelpContext = kHelpContextBase + 201;
inline constexpr int kSectionFrameHelpContext = kHelpContextBase + 202;
inline constexpr int kPaletteFrameHelpContext = kHelpContextBase + 203;
inline constexpr int kObjectsManagerHelpContext = kHelpContextBase + 212;
inline constexpr int kXyPlotHelpContext = kHelpContextBase + 220;
inline constexpr int kToolWindowsHelpContext = kHelpContextBase + 230;
inline constexpr int kUnitsHelpContext = kHelpContextBase + 240;  // the units dialog

// Every topic the program asks for (the main frame's is in app_obj.hpp), for the check that the
// book holds them all.
std::array<int, 13> ViewerHelpContexts();

}  // namespace viewer::shell
