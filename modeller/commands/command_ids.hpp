// The modeller's command numbers, named once: the menus, the bars, the keys and the handlers
// all take them from here. The toolkit takes ids below 32768 only: the registry takes ours down
// by kToolkitOffset, and maps the framework's own (new, open, undo, exit...) one by one.
#pragma once

namespace modeller::cmd {

inline constexpr int kToolkitOffset = 30000;

// The framework's file, edit and help commands.
inline constexpr int kNew = 57600;
inline constexpr int kOpen = 57601;
inline constexpr int kSave = 57603;
inline constexpr int kSaveAs = 57604;
inline constexpr int kRecentFirst = 57616;
inline constexpr int kCopy = 57634;
inline constexpr int kCut = 57635;
inline constexpr int kPaste = 57637;
inline constexpr int kUndo = 57643;
inline constexpr int kRedo = 57644;
inline constexpr int kExit = 57665;
inline constexpr int kHelpTopics = 57667;
inline constexpr int kCheckForUpdates = 33048;

// The document's edit modes and object states.
inline constexpr int kComponentsMode = 32855;
inline constexpr int kGridMode = 32856;
inline constexpr int kBuildMode = 32857;
inline constexpr int kClone = 32786;
inline constexpr int kDelete = 32788;
inline constexpr int kDisable = 32789;
inline constexpr int kEnableAll = 32791;
inline constexpr int kToggleSelectionMark = 32802;
inline constexpr int kUnselectAll = 32805;
inline constexpr int kHide = 32900;
inline constexpr int kUnhideAll = 32919;
inline constexpr int kResetViews = 32897;
inline constexpr int kResetOrigin = 32801;
inline constexpr int kDecreasePriority = 32796;
inline constexpr int kIncreasePriority = 32797;
inline constexpr int kLockPosition = 33070;
inline constexpr int kCreatePcb = 32966;
// Other programs' files.
inline constexpr int kImportIcp = 33080;
inline constexpr int kImportDxf = 32807;
inline constexpr int kImportHvac = 32809;
inline constexpr int kImportIdf = 32810;
inline constexpr int kImportPowers = 33086;
inline constexpr int kExportAllPowers = 33087;
inline constexpr int kExportSelectedPowers = 33088;
inline constexpr int kExportStep = 33014;
inline constexpr int kExportIdf = 33015;
inline constexpr int kExportStl = 32978;
inline constexpr int kRackImport = 33044;
// The user libraries' file commands.
inline constexpr int kCloseObjectsLibrary = 32850, kNewObjectsLibrary = 32851, kOpenObjectsLibrary = 32852,
                     kSaveObjectsLibrary = 32853, kSaveObjectsLibraryAs = 32854;
// The objects library's objects edited in the project's windows (library mode), on and off.
inline constexpr int kEditLibraryObjects = 33990;
inline constexpr int kOpenPcbLibrary = 33300, kNewPcbLibrary = 33301, kClosePcbLibrary = 33302, kSavePcbLibrary = 33303,
                     kSavePcbLibraryAs = 33304;
inline constexpr int kNewMaterialsLibrary = 33500, kOpenMaterialsLibrary = 33501, kSaveMaterialsLibrary = 33502,
                     kSaveMaterialsLibraryAs = 33503;
// The views' mouse tools and looks.
inline constexpr int kSelectTool = 32911;
inline constexpr int kZoomTool = 32920;
inline constexpr int kPanRotateTool = 32905;
inline constexpr int kCustomColours = 32906;
inline constexpr int kTypeColours = 32907;
inline constexpr int kWireframe = 32908;
// The painting tools.
inline constexpr int kPaintingCache = 32935;
inline constexpr int kPaintSelectColour = 32936;
inline constexpr int kPaintApply = 32931;

// The grid editor's commands (grid mode).
inline constexpr int kGridCheck = 32816;
inline constexpr int kGridClear = 32817;
inline constexpr int kGridDefault = 32818;
inline constexpr int kGridRefine = 32819;
inline constexpr int kGridSettings = 32820;
inline constexpr int kGridSmooth = 32821;
inline constexpr int kShowSolverGridCells = 32941;

// The main frame's windows.
inline constexpr int kObjectsManager = 32904;
inline constexpr int kConvergenceMonitor = 32903;
inline constexpr int kControlBar = 32896;
inline constexpr int kStatusBar = 32917;
inline constexpr int kModelCheck = 32870;
inline constexpr int kMaximizeView = 32902;
inline constexpr int kConfigurePanels = 32778;
inline constexpr int kSecondWindow = 33052;
inline constexpr int kCustomize = 33064;

// The Solve menu's run commands.
inline constexpr int kSolverStart = 32876;
inline constexpr int kSolverRestart = 32873;
inline constexpr int kSolverStop = 32877;
inline constexpr int kSolverAbort = 33071;
inline constexpr int kSolverOutputPlotFile = 32872;
inline constexpr int kExportSolverInput = 32878;
inline constexpr int kSolverToggleHeat = 33093;
inline constexpr int kSolverSetPriority = 32874;
// The suite's other programs (Tools menu).
inline constexpr int kStartVistrane = 32880;
inline constexpr int kStartUnitra = 32879;
inline constexpr int kUnitsSetup = 32886;
// The application looks, "Windows 2000" to "Windows Vista".
inline constexpr int kLookFirst = 33053;
inline constexpr int kLookLast = 33063;

}  // namespace modeller::cmd

namespace modeller::cmd {
// The objects manager's commands and the dialogs its double clicks open.
inline constexpr int kRename = 32800;
inline constexpr int kShowMates = 33074;
inline constexpr int kCollapseBranch = 32862;
inline constexpr int kObjectProperties = 32798;
inline constexpr int kObjectNotes = 32793;
inline constexpr int kEnclosureProperties = 32867;
inline constexpr int kSolverSettings = 32875;
}  // namespace modeller::cmd
