// The converter's control ids, help topics and texts, as its dialogs and stored help book know
// them.
#pragma once

namespace unitra::window {

// Main window.
inline constexpr int kQuantityList = 1000;
inline constexpr int kValue1 = 1001;
inline constexpr int kValue2 = 1002;
inline constexpr int kUnit1 = 1003;
inline constexpr int kUnit2 = 1004;
inline constexpr int kAboutButton = 1005;
inline constexpr int kOptionsButton = 1006;
inline constexpr int kUnitsButton = 1012;
inline constexpr int kHelpButton = 9;

// Options.
inline constexpr int kAlwaysOnTopBox = 1007;
inline constexpr int kPrecisionEdit = 1008;
inline constexpr int kClipboardBox = 1009;
inline constexpr int kPrecisionSpin = 1010;
inline constexpr int kHideLogoBox = 1011;

// Units editor.
inline constexpr int kUnitList = 1015;
inline constexpr int kUnitScale = 1016;
inline constexpr int kUnitOffset = 1017;
inline constexpr int kQuantityListBox = 1018;
inline constexpr int kUnitName = 1019;
inline constexpr int kAddQuantity = 1020;
inline constexpr int kRemoveQuantity = 1021;
inline constexpr int kRenameQuantity = 1022;
inline constexpr int kQuantityName = 1023;
inline constexpr int kFileLabel = 1024;
inline constexpr int kAddUnit = 1025;
inline constexpr int kRemoveUnit = 1026;
inline constexpr int kUpdateUnit = 1027;
inline constexpr int kOpenFile = 1028;
inline constexpr int kSaveFile = 1029;
inline constexpr int kSaveFileAs = 1030;
inline constexpr int kDefaultTable = 1031;
inline constexpr int kUnitNameLabel = 1032;
inline constexpr int kUnitScaleLabel = 1033;
inline constexpr int kUnitOffsetLabel = 1034;

// Help topics.
inline constexpr int kMainHelpTopic = 10;
inline constexpr int kEditorHelpTopic = 30;
inline constexpr int kOptionsHelpTopic = 40;

// The string table's entry for a help topic that cannot be shown.
inline constexpr int kNoHelpTopicString = 2;
inline constexpr char kNoHelpTopicText[] =
    "This help topic doesn't exist. Contact\nVornholt for an updated help file.";

inline constexpr char kProgramTitle[] = "Unitra";
inline constexpr char kProfileName[] = "Vornholt/Unitra";
inline constexpr char kHelpBookName[] = "kelvia.htb";
inline constexpr char kUnitsFilter[] = "Units Table Files (*.var)|*.var|All Files (*.*)|*.*";
inline constexpr char kUnitsExtension[] = "var";
inline constexpr char kUnsavedQuestion[] =
    "Units Table has not been saved.\nDo you want to save it before exit?";

}  // namespace unitra::window
