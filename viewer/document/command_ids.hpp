// The viewer's command numbers (menus, bars, keys, context menus): each named here once.
// The toolkit's side takes them down by kToolkitOffset (its menu ids stop at 32767); the
// toolkit's own commands (open, undo, redo, exit, help) map one by one (shell/command_ids.hpp).
#pragma once

namespace viewer::command {

inline constexpr int kToolkitOffset = 10000;

// The document's commands.
inline constexpr int kDelete = 33008, kCreateSection = 33035, kSetPosition = 33038;
inline constexpr int kZNormal = 33039, kYNormal = 33040, kXNormal = 33041;
inline constexpr int kCreateStreamline = 33043, kStartAnimation = 33044, kStreamlinePattern = 33046;
inline constexpr int kAnimateRibbons = 33047, kAnimateRods = 33186, kAnimateParticles = 33198;
inline constexpr int kRepeatStreamline = 33184, kRegularGrid = 33185, kStreamlineOptions = 33076;
inline constexpr int kDefaultRange = 33049, kComponentRange = 33050, kVariableRange = 33051, kFrameRange = 33052;
inline constexpr int kSectionRange = 33053, kStreamlineRange = 33054;
inline constexpr int kCreateXyPlot = 33098, kAddPoint = 33099, kResetXyPlot = 33102, kDeletePoint = 33103;
// Several graphs in one plot: another graph into the active plot, and its graphs apart again.
inline constexpr int kXyAddGraph = 33215, kXySeparateGraphs = 33216;
inline constexpr int kProjectReport = 33119;
inline constexpr int kWireframe = 33127, kComponentTypeColour = 33128, kCustomColour = 33129;
inline constexpr int kVariableColour = 33130, kVariableMaxColour = 33131;
inline constexpr int kOptions = 33144, kShowGrid = 33147, kShowCoordinates = 33149;
inline constexpr int kFog = 33187, kPcbReport = 33191, kSurfaceKinds = 33192;
inline constexpr int kUnhideFirst = 33200, kUnhideLast = 33209;
inline constexpr int kFindObjects = 33210, kCreateTable = 33212, kCreateTableForNode = 33214;
// The framework's edit commands.
inline constexpr int kUndo = 57643, kRedo = 57644;

// The main frame's commands.
inline constexpr int kTimeStepMovie = 33010;
// The 3D view's streamline animation to a movie (the visual bar's AVI button).
inline constexpr int kStreamlineMovie = 33009;
// The section sweep's movie (the section bar's list of plane positions).
inline constexpr int kSectionMovie = 33171;
// The XY plot's dialogs: its intermediate points, and its options at the style, X or Y axis tab.
inline constexpr int kXyIntermediatePoints = 33105, kXyHorizontalScale = 33106, kXyLineStyle = 33111;
inline constexpr int kXyVerticalScale = 33114;
// The XY graph view's mouse modes and the reset of its pan and zoom.
inline constexpr int kXyResetViewport = 33115, kXyPan = 33116, kXyZoom = 33118;
inline constexpr int kToolsBar = 33189, kVariablesBar = 33080, kTransientBar = 33179;
// The framework's toggle of the standard bar (59392) lies beyond the toolkit's ids: one of our own.
inline constexpr int kStandardBar = 32900;
inline constexpr int kMinimizeAll = 33096, kRestoreAll = 33097, kResetAll = 33211, kActivateMain = 33095;
inline constexpr int kSaveImageAs = 33015, kLoadImageIntoPaint = 33013;
inline constexpr int kOpenSettingsFile = 33016, kSaveSettingsFile = 33018;
inline constexpr int kProbe = 33067, kSectionBarButton = 33167, kSectionBar = 33168, kVisualBar = 33190;
inline constexpr int kPaletteSelection = 33074, kViewOptions3D = 33048, kViewOptionsSection = 33072;
inline constexpr int kAnimationOptions = 33199;
inline constexpr int kPaletteBar = 33064, kObjectsManager = 33062, kMeasure = 33170, kUnits = 33079;
// The section view's "&Move": the probe window follows the pointer.
inline constexpr int kSectionMove = 33033;
// "&Properties" of an objects-manager node.
inline constexpr int kProperties = 33030;
// The objects manager's own: toggle the check box, hide, delete or clear, rename, and the
// description's copy.
inline constexpr int kToggleCheck = 33020, kDeleteObject = 33027, kHideObject = 33029, kRenameObject = 33031;
inline constexpr int kCopyDescription = 33213;
// The objects manager's Assemble and Disassemble of streamline groups, and Fit Object in Window.
inline constexpr int kAssemble = 33026, kDisassemble = 33028, kFitObject = 33153;
// The data-centre tables: cooling units, racks, floor tiles.
inline constexpr int kCracTable = 33182, kRackTable = 33183, kTileTable = 33188;
inline constexpr int kTextureLibraries = 33126;
// "Section &Variables...": the current section's scalar and vector variables.
inline constexpr int kSectionVariables = 33034;
// "Create Information &Area": the information bar with the current section's area.
inline constexpr int kInformationArea = 33058;
// The window list: the main frame, then one id per floating frame.
inline constexpr int kWindowFirst = 33083, kWindowLast = 33094;

// The views' commands (the Standard bar and the 3D frame's bar).
inline constexpr int kInsertProbe = 33042, kSelect = 33061, kRotate = 33068, kZoom = 33082, kResetView = 33056;
inline constexpr int kVectorProperties = 33151, kInsertText = 33193, kScreenshot = 33194, kInsertLine = 33196;
inline constexpr int kInsertEllipse = 33197;
// The seven view directions of the 3D view: +X, -X, +Y, -Y, +Z, -Z and the isometric view.
inline constexpr int kViewDirectionFirst = 33154, kViewDirectionLast = 33160;

// The frame's own numbers of the toolkit's commands, mapped one by one.
inline constexpr int kOpen = 57601, kExit = 57665, kHelpTopics = 57670, kAbout = 57664;

// The commands of the viewer's own range (a button or item none of them handles is disabled).
inline constexpr int kFirst = 33000, kLast = 33299;

}  // namespace viewer::command
