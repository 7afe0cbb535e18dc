// The texts the texture libraries show (string-table numbers in comments).
#pragma once

namespace common {

inline constexpr const char* kStandardLibraryName = "Standard";      // 4700
inline constexpr const char* kLibraryExtension = ".txl";             // 4701
inline constexpr const char* kMsgSameNameOpen = "Library with the same name has already been opened";  // 4702
inline constexpr const char* kMsgStandardManually = "Cannot open Standard Texture Library manually";  // 4703
inline constexpr const char* kMsgUnableToOpen = "Unable to open Texture Library %s";                  // 4704
inline constexpr const char* kMsgOpenedForModification =
    "The file %s has already been opened for modification. Open as read-only?";  // 4705
inline constexpr const char* kMsgUnableToCreate = "Unable to create Texture Library";  // 4706
inline constexpr const char* kNewFolderName = "NewFolder";                            // 4707
inline constexpr const char* kNewLibraryName = "NewLibrary";                          // 4708
inline constexpr const char* kMsgLibraryInUse = "Texture Library %s is in use by some components.\nClose anyway?";  // 4709
inline constexpr const char* kMsgFolderInUse =
    "Textures in folder %s are in use by some components.\nRemove it anyway?";  // 4710
inline constexpr const char* kMsgTextureInUse = "Textures %s in use by some components.\nRemove it anyway?";  // 4711
inline constexpr const char* kMsgUnableToSave = "Unable to save this Texture Library";                     // 4712
inline constexpr const char* kLibraryFilter = "Texture Libraries (*.txl)|*.txl||";                        // 4713
inline constexpr const char* kMsgSaveModified =
    "Texture Library %s was modified. Do you want to save it before closing?";  // 4714
inline constexpr const char* kMsgTextureNameUsed = "Texture with name %s is used by some components.";  // 4715
inline constexpr const char* kMsgFolderNameUsed =
    "Texture(s) from folder with name %s are used by some components.";  // 4716
inline constexpr const char* kMsgLibraryNameUsed = "Texture library with name %s are used by some components.";  // 4717
inline constexpr const char* kMsgInvalidName = "Invalid name format";  // 4719
inline constexpr const char* kMsgNameConflict =
    "The specified name conlicts with one or more existing objects.\nUnable to rename object.";  // 4720

}  // namespace common
