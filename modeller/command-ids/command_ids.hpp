// The modeller's command numbers, named once: the menus, the bars, the keys, the insert tables,
// the statistics table and the handlers all take them from here, and no other production file
// writes one as a number (modeller/document/core/tests/source_rules_test.cpp counts them).
// The toolkit takes ids below 32768 only: the registry takes ours down by kToolkitOffset, and
// maps the framework's own (new, open, undo, exit...) one by one. Each number has one name; a
// second name for a number is written as the first name.
#pragma once

namespace modeller::cmd {

inline constexpr int kToolkitOffset = 30000;

// The framework's file, edit and help commands (the registry maps them to the toolkit's own).
inline constexpr int kNew = 57600;
inline constexpr int kOpen = 57601;
inline constexpr int kSave = 57603;
inline constexpr int kSaveAs = 57604;
inline constexpr int kPrintSetup = 57606;
inline constexpr int kPrint = 57607;
inline constexpr int kPrintPreview = 57609;
inline constexpr int kRecentFirst = 57616;
inline constexpr int kCopy = 57634;
inline constexpr int kCut = 57635;
inline constexpr int kPaste = 57637;
inline constexpr int kUndo = 57643;
inline constexpr int kRedo = 57644;
inline constexpr int kAbout = 57664;
inline constexpr int kExit = 57665;
inline constexpr int kHelpTopics = 57667;
inline constexpr int kDialogHelp = 57670;

// The File menu.
inline constexpr int kImportStep = 33002;
inline constexpr int kImportStl = 32925;
inline constexpr int kImportIdf = 32810;
inline constexpr int kImportIcp = 33080;
inline constexpr int kImportDxf = 32807;
inline constexpr int kImportHvac = 32809;
inline constexpr int kImportPcbl = 32811;
inline constexpr int kImportPowers = 33086;
inline constexpr int kExportAllPowers = 33087;
inline constexpr int kExportSelectedPowers = 33088;
inline constexpr int kExportStep = 33014;
inline constexpr int kExportIdf = 33015;
inline constexpr int kExportStl = 32978;
inline constexpr int kWriteReportFile = 32885;
inline constexpr int kRackImport = 33044;
inline constexpr int kOpenConfigurationFile = 33072;
inline constexpr int kSaveConfigurationFile = 33073;
inline constexpr int kFileProperties = 32814;

// The user libraries' file commands; the objects library's objects edited in the project's windows (library mode).
inline constexpr int kCloseObjectsLibrary = 32850;
inline constexpr int kNewObjectsLibrary = 32851;
inline constexpr int kOpenObjectsLibrary = 32852;
inline constexpr int kSaveObjectsLibrary = 32853;
inline constexpr int kSaveObjectsLibraryAs = 32854;
inline constexpr int kSynchronizeObjectsLibrary = 33019;
inline constexpr int kEditLibraryObjects = 33990;
inline constexpr int kOpenPcbLibrary = 33300;
inline constexpr int kNewPcbLibrary = 33301;
inline constexpr int kClosePcbLibrary = 33302;
inline constexpr int kSavePcbLibrary = 33303;
inline constexpr int kSavePcbLibraryAs = 33304;
inline constexpr int kNewMaterialsLibrary = 33500;
inline constexpr int kOpenMaterialsLibrary = 33501;
inline constexpr int kSaveMaterialsLibrary = 33502;
inline constexpr int kSaveMaterialsLibraryAs = 33503;

// The Edit menu and the objects' states.
inline constexpr int kDelete = 32788;
inline constexpr int kClone = 32786;
inline constexpr int kFindObject = 32881;
inline constexpr int kRotateObject = 33083;
inline constexpr int kObjectNotes = 32793;
inline constexpr int kPainting = 32806;
inline constexpr int kMate = 33069;
inline constexpr int kAssemble = 32785;
inline constexpr int kDisassemble = 32790;
inline constexpr int kDisable = 32789;
inline constexpr int kResetOrigin = 32801;
inline constexpr int kTransformLocalTriad = 33051;
inline constexpr int kConvertToResistorModel = 33029;
inline constexpr int kConvertToComplexObject = 32795;
inline constexpr int kRename = 32800;
inline constexpr int kObjectProperties = 32798;
inline constexpr int kDecreasePriority = 32796;
inline constexpr int kIncreasePriority = 32797;
inline constexpr int kToggleSelectionMark = 32802;
inline constexpr int kUnselectAll = 32805;
inline constexpr int kEnableAll = 32791;
inline constexpr int kHide = 32900;
inline constexpr int kUnhideAll = 32919;
inline constexpr int kLockPosition = 33070;
inline constexpr int kCollapseBranch = 32862;
inline constexpr int kShowMates = 33074;

// The selection's commands (the marked objects together).
inline constexpr int kSelectionMenu = 32768;
inline constexpr int kSelectedProperties = 32803;
inline constexpr int kSelectedPainting = 32804;
inline constexpr int kSelectedSize = 33010;
inline constexpr int kSelectedMove = 33013;
inline constexpr int kSelectedDelete = 33017;
inline constexpr int kSelectedDisable = 33018;
inline constexpr int kSelectedLocalTriad = 33085;
inline constexpr int kAlignLeft = 32983;
inline constexpr int kAlignRight = 32984;
inline constexpr int kAlignTop = 32985;
inline constexpr int kAlignBottom = 32986;
inline constexpr int kAlignVerticalCentre = 32987;
inline constexpr int kAlignHorizontalCentre = 32988;
inline constexpr int kEquispaceVertically = 32989;
inline constexpr int kEquispaceHorizontally = 32990;

// The View menu, the views' mouse tools and looks.
inline constexpr int kWireframe = 32908;
inline constexpr int kTypeColours = 32907;
inline constexpr int kCustomColours = 32906;
inline constexpr int kMaximizeView = 32902;
inline constexpr int kResetViews = 32897;
inline constexpr int kConfigurePanels = 32778;
inline constexpr int kSecondWindow = 33052;
inline constexpr int kObjectsManager = 32904;
inline constexpr int kConvergenceMonitor = 32903;
inline constexpr int kShowAnchorLines = 32912;
inline constexpr int kSnapToAnchorLines = 32915;
inline constexpr int kToolbars = 32918;
inline constexpr int kStatusBar = 32917;
inline constexpr int kControlBar = 32896;
inline constexpr int kRulers = 32909;
inline constexpr int kScrollbars = 32910;
inline constexpr int kSelectTool = 32911;
inline constexpr int kPanRotateTool = 32905;
inline constexpr int kZoomTool = 32920;
inline constexpr int kViewUndo = 32942;
inline constexpr int kViewRedo = 32943;
inline constexpr int kObjectWireframe = 32926;
inline constexpr int kObjectTypeColours = 32927;
inline constexpr int kObjectCustomColours = 32928;
inline constexpr int kViewBottom = 32887;
inline constexpr int kViewFront = 32888;
inline constexpr int kViewLeft = 32889;
inline constexpr int kViewPerspective = 32892;
inline constexpr int kViewRear = 32893;
inline constexpr int kViewRight = 32894;
inline constexpr int kViewTop = 32895;
inline constexpr int kCustomize = 33064;

// The application looks, "Windows 2000" to "Windows Vista" (kLookFirst to kLookLast).
inline constexpr int kLookWindows2000 = 33053;
inline constexpr int kLookOfficeXp = 33054;
inline constexpr int kLookWindowsXp = 33055;
inline constexpr int kLookOffice2003 = 33056;
inline constexpr int kLookVisualStudio2005 = 33057;
inline constexpr int kLookVisualStudio2008 = 33058;
inline constexpr int kLookOffice2007Blue = 33059;
inline constexpr int kLookOffice2007Black = 33060;
inline constexpr int kLookOffice2007Silver = 33061;
inline constexpr int kLookOffice2007Aqua = 33062;
inline constexpr int kLookWindowsVista = 33063;
inline constexpr int kLookFirst = kLookWindows2000;
inline constexpr int kLookLast = kLookWindowsVista;

// The painting tools.
inline constexpr int kPaintingCache = 32935;
inline constexpr int kPaintSelectColour = 32936;
inline constexpr int kPaintSelectTexture = 32937;
inline constexpr int kPaintFace = 32929;
inline constexpr int kPaintObject = 32930;
inline constexpr int kPaintApply = 32931;
inline constexpr int kPaintRotate = 32933;
inline constexpr int kPaintPickUp = 32934;

// The Build menu: the modes, the enclosure, the board and its parts.
inline constexpr int kComponentsMode = 32855;
inline constexpr int kGridMode = 32856;
inline constexpr int kBuildMode = 32857;
inline constexpr int kEnclosureProperties = 32867;
inline constexpr int kGlobalConditions = 32868;
inline constexpr int kCreatePcb = 32966;
inline constexpr int kAddResistorModel = 32969;
inline constexpr int kAddLed = 33046;
inline constexpr int kAttachThermalVia = 32973;
inline constexpr int kChangeBoardSide = 32979;
inline constexpr int kExpertTransient = 33000;
inline constexpr int kInternalSettings = 32849;
inline constexpr int kExpertNoFlow = 33001;

// The insertable components.
inline constexpr int kInsertSolidBlock = 32842;
inline constexpr int kInsertColdPlate = 33068;
inline constexpr int kInsertPcmBlock = 33079;
inline constexpr int kInsertHeatSource3d = 32832;
inline constexpr int kInsertHeatSource2d = 32831;
inline constexpr int kInsertPlate = 32834;
inline constexpr int kInsertContactResistance = 32940;
inline constexpr int kInsertPlanarResistance = 32840;
inline constexpr int kInsertCylinder = 32844;
inline constexpr int kInsertPrism = 32845;
inline constexpr int kInsertBaffle = 32835;
inline constexpr int kPrismsBaffle = 33011;
inline constexpr int kInsertCutout = 32823;
inline constexpr int kInsertGauge = 32830;
inline constexpr int kInsertComponentsArray = 32836;
inline constexpr int kInsertHollowBox = 32837;
inline constexpr int kInsertPcb = 32839;
inline constexpr int kInsertHeatSink = 32838;
inline constexpr int kInsertPlateFinHeatSink = 32949;
inline constexpr int kInsertPinFinHeatSink = 32950;
inline constexpr int kInsertRadialHeatSink = 32951;
inline constexpr int kGridZone = 33008;
inline constexpr int kHtcGridZone = 33009;
inline constexpr int kInsertMonitorProbe = 32922;
inline constexpr int kMonitorProbe = 33081;
inline constexpr int kInsertEnclosureFan = 32824;
inline constexpr int kInsertEnclosureOpen = 32825;
inline constexpr int kInsertEnclosureVent = 32826;
inline constexpr int kInsertEnclosureWallPatch = 32827;
inline constexpr int kInsertVolumeResistance = 32841;
inline constexpr int kInsertFlowSource = 32829;
inline constexpr int kInsertAxialFan = 32828;
inline constexpr int kInsertCrossflowFan = 32993;
inline constexpr int kInsertBlowerFan = 33065;
inline constexpr int kInsertInclinedFan = 33089;
inline constexpr int kInsertThermoelectricCooler = 32947;
inline constexpr int kInsertIcPackage = 32965;
inline constexpr int kInsertHeatPipe = 33047;
inline constexpr int kInsertFluidRegion = 32994;
inline constexpr int kInsertTetrahedron = 32847;
inline constexpr int kInsertPyramid = 32846;
inline constexpr int kInsertCap = 32843;
inline constexpr int kInsertInclinedBlock = 33016;
inline constexpr int kInsertCoolingPipe = 32822;
inline constexpr int kInsertSubmodel = 32848;
inline constexpr int kInsertResistorPackage = 33022;
inline constexpr int kInsertDipPackage = 33023;
inline constexpr int kInsertBgaPackage = 33024;
inline constexpr int kInsertQfpPackage = 33025;
inline constexpr int kInsertCrac = 33037;
inline constexpr int kInsertCoolingDevice = 33038;
inline constexpr int kInsertRack = 33040;
inline constexpr int kInsertTile = 33042;
inline constexpr int kRoomSettings = 33039;  // Components > Data Center > Room...
inline constexpr int kNewObject = 32833;
inline constexpr int kObjectsArray = 32948;

// The composite objects' constructors.
inline constexpr int kConstructBlockWithHole = 32780;
inline constexpr int kConstructCylinderCutout = 32781;
inline constexpr int kConstructCylinderSector = 32782;
inline constexpr int kConstructHollowCylinder = 32783;
inline constexpr int kConstructInclinedBlock = 32784;

// The drop-down buttons that repeat their list's last command.
inline constexpr int kRepeatFanOrFlowSource = 33007;
inline constexpr int kRepeatComplexGeometry = 33006;
inline constexpr int kRepeatGridZone = 32924;
inline constexpr int kRepeatBaffle = 33012;
inline constexpr int kRepeatMeasureTool = 33043;

// The grid editor's commands (grid mode) and the grid presets.
inline constexpr int kGridCheck = 32816;
inline constexpr int kGridClear = 32817;
inline constexpr int kGridDefault = 32818;
inline constexpr int kGridRefine = 32819;
inline constexpr int kGridSettings = 32820;
inline constexpr int kGridSmooth = 32821;
inline constexpr int kShowSolverGridCells = 32941;
inline constexpr int kGridCoarse = 32980;
inline constexpr int kGridMedium = 32981;
inline constexpr int kGridFine = 32982;
inline constexpr int kOptimizeForSpeed = 33004;
inline constexpr int kOptimizeForSize = 33005;

// The Solve menu.
inline constexpr int kSolverStart = 32876;
inline constexpr int kSolverRestart = 32873;
inline constexpr int kSolverStop = 32877;
inline constexpr int kSolverAbort = 33071;
inline constexpr int kSolverOutputPlotFile = 32872;
inline constexpr int kExportSolverInput = 32878;
inline constexpr int kSolverToggleHeat = 33093;
inline constexpr int kSolverSetPriority = 32874;
inline constexpr int kSolverSettings = 32875;
inline constexpr int kBatchProcessing = 32770;
// The batch queue window's buttons that are the application's commands.
inline constexpr int kBatchContinue = 32771;
inline constexpr int kBatchNew = 32772;
inline constexpr int kBatchOpen = 32773;
inline constexpr int kBatchSave = 32774;
inline constexpr int kBatchSaveAs = 32775;
inline constexpr int kBatchStart = 32776;
inline constexpr int kBatchStop = 32777;
inline constexpr int kBatchAbort = 33082;
inline constexpr int kBatchServers = 32952;
inline constexpr int kOptimisationCentre = 32939;
inline constexpr int kParametrization = 33020;
inline constexpr int kModelParameters = 32938;

// The Tools and Help menus, the main frame's windows.
inline constexpr int kStartVistrane = 32880;
inline constexpr int kStartUnitra = 32879;
// The end-of-run message a run's watcher or a remote task's sink posts shares the number.
inline constexpr int kSolverFinishedMessage = kStartUnitra;
inline constexpr int kSetReferencePoint = 32799;
inline constexpr int kDistanceToolkit = 32794;
inline constexpr int kMeasure = 32944;
inline constexpr int kMaterials = 32882;
inline constexpr int kIcPackages = 33021;
inline constexpr int kDCLibrary = 33041;
inline constexpr int kPcbComponentsLibrary = 32883;
// The IC package library dialog's "IC Packages Library File" menu.
inline constexpr int kChipsNewLibrary = 33900, kChipsOpenLibrary = 33901, kChipsCloseLibrary = 33902, kChipsSaveLibrary = 33903, kChipsSaveLibraryAs = 33904;
// The data-centre library dialog's "New Item" menu (its file menu is the one above).
inline constexpr int kDCNewCrac = 33905, kDCNewCoolingDevice = 33906, kDCNewRack = 33907, kDCNewTile = 33908;
inline constexpr int kUnitsSetup = 32886;
inline constexpr int kOptions = 32769;
inline constexpr int kModelCheck = 32870;
inline constexpr int kShowSnapGrid = 32914;
inline constexpr int kSnapToGrid = 32916;
inline constexpr int kTipOfTheDay = 32921;
inline constexpr int kCheckForUpdates = 33048;
inline constexpr int kSupport = 33049;

// The convergence monitor's bar.
inline constexpr int kMonitorRefresh = 32858;
inline constexpr int kMonitorPan = 32859;
inline constexpr int kMonitorReset = 32860;
inline constexpr int kMonitorZoom = 32861;
inline constexpr int kMonitorViewChoice = 32923;
inline constexpr int kMonitorCopy = 32945;

// The STL and DXF import windows' bars.
inline constexpr int kStlNewAssembly = 32962;
inline constexpr int kStlOpenFile = 32953;
inline constexpr int kStlSelect = 32954;
inline constexpr int kStlZoom = 32955;
inline constexpr int kStlPan = 32956;
inline constexpr int kStlWireframe = 32957;
inline constexpr int kStlSolid = 32958;
inline constexpr int kStlImport = 32959;
inline constexpr int kStlHelp = 32960;
inline constexpr int kStlUnhideAll = 32961;
inline constexpr int kStlUnits = 32963;
inline constexpr int kDxfOpen = 32995;
inline constexpr int kDxfImport = 32996;
inline constexpr int kDxfHelp = 32997;
inline constexpr int kDxfUnits = 32999;

// The "Select Power Type" popup of the power-kind button (property dialogs).
inline constexpr int kPowerConstant = 33067;
inline constexpr int kPowerCurve = 33035;
inline constexpr int kPowerTransient = 33036;
inline constexpr int kPowerJoule = 33066;
// The fan dialog's "Select Flow Rate Dependency Type" popup.
inline constexpr int kFlowRateConstant = 33075;
inline constexpr int kFlowRatePressureCurve = 33076;
inline constexpr int kFlowRateTemperatureCurve = 33077;
inline constexpr int kFlowRateTransient = 33078;
// The wall patch's "Select HTC Type" popup.
inline constexpr int kHtcConstant = 33090;
inline constexpr int kHtcTemperatureCurve = 33091;
inline constexpr int kHtcTransient = 33092;

}  // namespace modeller::cmd
