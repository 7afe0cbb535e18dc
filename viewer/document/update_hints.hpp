// The bits of the document's update hints (CPlot3DDoc::UpdateViews): each named here once.
#pragma once

#include <cstdint>

namespace viewer::hints {

inline constexpr std::uint64_t kCurrentSection = 0x1;
inline constexpr std::uint64_t kSectionMoved = 0x2;  // the current section's plane moved
inline constexpr std::uint64_t kSectionNormal = 0x4;  // the current section turned
inline constexpr std::uint64_t kSections = 0x8;  // sections added or removed
inline constexpr std::uint64_t kSectionDisplay = 0x10;
inline constexpr std::uint64_t kSectionVariables = 0x20;
inline constexpr std::uint64_t kSectionViewSettings = 0x80;
inline constexpr std::uint64_t kSceneViewSettings = 0x100;  // the 3D view's settings and colours
inline constexpr std::uint64_t kPaletteRange = 0x200;  // a variable's palette range
inline constexpr std::uint64_t kRangeView = 0x400;
inline constexpr std::uint64_t kShownVariable = 0x800;
inline constexpr std::uint64_t kUnits = 0x1000;
inline constexpr std::uint64_t kInformationArea = 0x2000;
inline constexpr std::uint64_t kPalette = 0x4000;
inline constexpr std::uint64_t kDocument = 0x8000;  // loaded, replaced or started
inline constexpr std::uint64_t kCurrentNode = 0x10000;
inline constexpr std::uint64_t kFrame = 0x20000;  // the frame shown and the component values
inline constexpr std::uint64_t kStreamlines = 0x40000;  // added or removed
inline constexpr std::uint64_t kStreamlineLook = 0x80000;
inline constexpr std::uint64_t kComponentDisplay = 0x100000;  // hidden flags, display modes
inline constexpr std::uint64_t kXyPlots = 0x200000;
inline constexpr std::uint64_t kXyPlot = 0x400000;
inline constexpr std::uint64_t kCurrentXyPlot = 0x800000;
inline constexpr std::uint64_t kXyLook = 0x1000000;  // XY colours, grid lines, cursor coordinates
inline constexpr std::uint64_t kTextures = 0x2000000;
inline constexpr std::uint64_t kInjectorType = 0x4000000;
inline constexpr std::uint64_t kMeasure = 0x8000000;
inline constexpr std::uint64_t kProbes = 0x20000000;
inline constexpr std::uint64_t kLabels = 0x40000000;
inline constexpr std::uint64_t kTables = 0x80000000;
// Every change of a restored plotting state but a new document.
inline constexpr std::uint64_t kWholeState = 0xFFFFFFFFu & ~kDocument;

}  // namespace viewer::hints
