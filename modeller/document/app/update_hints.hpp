// The update hints of the modeller by name: every bit a document, the application or a library
// sends, and every set of bits a view or a panel tests. Nothing outside this header spells a
// hint as a number (a test greps the production code for one), so a bit can be found by name.
#pragma once

#include <cstdint>

namespace modeller {

// The bits of an update hint word (several may be combined).
namespace doc_hints {
inline constexpr std::uint64_t kDisplayOptions = 0x1;
inline constexpr std::uint64_t kUnits = 0x2;
inline constexpr std::uint64_t kDisplayMode = 0x4;
inline constexpr std::uint64_t kResetViews = 0x8;
inline constexpr std::uint64_t kMates = 0x20;
inline constexpr std::uint64_t kDocumentReset = 0x40;
inline constexpr std::uint64_t kEditMode = 0x80;
inline constexpr std::uint64_t kSettings = 0x100;
inline constexpr std::uint64_t kRefPoints = 0x200;
inline constexpr std::uint64_t kTree = 0x400;
inline constexpr std::uint64_t kObjects = 0x800;
inline constexpr std::uint64_t kObjectProps = 0x1000;
inline constexpr std::uint64_t kGeometry = 0x2000;
inline constexpr std::uint64_t kCurrentData = 0x4000;
inline constexpr std::uint64_t kCurrentObject = 0x8000;
inline constexpr std::uint64_t kActiveContainer = 0x10000;
inline constexpr std::uint64_t kModel = 0x20000;
inline constexpr std::uint64_t kGrid = 0x40000;
inline constexpr std::uint64_t kCheckSpare = 0x80000;  // held by the model check's mask; no sender sets it
inline constexpr std::uint64_t kGridSelection = 0x100000;
inline constexpr std::uint64_t kObjectsLibrary = 0x200000;
inline constexpr std::uint64_t kObjectsLibraryClosing = 0x400000;
inline constexpr std::uint64_t kPcbComponentsLibrary = 0x4000000;
inline constexpr std::uint64_t kPcbComponentsLibraryClosing = 0x8000000;
inline constexpr std::uint64_t kMaterialsLibrary = 0x10000000;
inline constexpr std::uint64_t kRecentPaintings = 0x40000000;  // the application's painting list
inline constexpr std::uint64_t kTexturesDetached = 0x100000000ull;  // textures lost their library
inline constexpr std::uint64_t kNodeDestroyed = 0x800000000ull;
inline constexpr std::uint64_t kElementSettings = 0x1000000000ull;

// Words sent as one.
inline constexpr std::uint64_t kPropertiesDone = kTree | kObjects | kObjectProps;  // property dialogs, new projects
inline constexpr std::uint64_t kMoved = kModel | kGeometry;
// Global Settings closed (OK or Cancel): the physics, the sun and the views' gadgets.
inline constexpr std::uint64_t kGlobalSettingsClosed = kModel | kGeometry | kSettings | kDisplayOptions;
// Solver Settings closed (OK or Cancel).
inline constexpr std::uint64_t kSolverSettingsClosed = kModel | kSettings;
inline constexpr std::uint64_t kUndoRestore = kGrid | kTree | kSettings | kEditMode;
// A step of the objects library's own history undone or redone.
inline constexpr std::uint64_t kLibraryUndo = kTree | kEditMode;
}  // namespace doc_hints

// The sets of bits that the views and panels test: a listener reacts when any bit of its set
// came.
namespace hint_sets {
using namespace doc_hints;
// The 3D view forgets what the mouse hovers over: the node may be gone or elsewhere.
inline constexpr std::uint64_t kViewHoverStale = kDocumentReset | kEditMode | kTree | kObjects | kObjectProps |
                                                 kGeometry | kCurrentData | kCurrentObject | kActiveContainer;
// A notice about no one object that may change how any object is drawn: the 3D view emits
// every object's vertices again (without, only the objects named and those whose placement,
// pieces or marks changed).
inline constexpr std::uint64_t kViewRedrawAll = kDocumentReset | kResetViews | kDisplayOptions | kDisplayMode |
                                                kEditMode | kSettings | kTexturesDetached | kActiveContainer |
                                                kObjectProps;
// A notice of only these leaves the model data the views draw from as it was (a selection, a
// grid line picked): the views keep it and repaint only what the marks changed.
inline constexpr std::uint64_t kModelDataKept = kCurrentObject | kGridSelection | kUnits | kRecentPaintings;
// A notice of only these moved or sized objects and changed nothing else of theirs: a 2D view
// draws again where the objects whose drawing changed were and where they are.
inline constexpr std::uint64_t kPlacementOnly = kModel | kGeometry | kCurrentObject;
// The objects manager's tree is built anew.
inline constexpr std::uint64_t kManagerTreeRebuild = kObjectsLibrary | kTree | kDocumentReset;
// Its mates branch is built anew.
inline constexpr std::uint64_t kManagerMatesRebuild = kModel | kMates;
// Its selection follows the current object.
inline constexpr std::uint64_t kManagerFollowCurrent = kObjectsLibrary | kCurrentObject | kTree | kEditMode | kDocumentReset;
// Its items show their states (hidden, disabled, selected) again.
inline constexpr std::uint64_t kManagerItemStates = kObjectProps | kCurrentData;
// Its information page is stale.
inline constexpr std::uint64_t kManagerInfoStale =
    kGrid | kCurrentData | kObjectProps | kTree | kSettings | kDocumentReset | kUnits;
// The grid mode bar shows its fields again, and whether it starts over (a new project or mode).
inline constexpr std::uint64_t kGridBarFields = kGridSelection | kGrid | kEditMode | kDocumentReset | kDisplayMode | kUnits;
inline constexpr std::uint64_t kGridBarRestart = kEditMode | kDocumentReset;
// The package mode bar shows its fields again: the current object, its data, the tree, a new
// project, the mates, the units.
inline constexpr std::uint64_t kPackageBarFields =
    kCurrentObject | kCurrentData | kGeometry | kTree | kDocumentReset | kMates | kUnits;
// The model check runs again, and of those changes the ones that make the solver elements first.
inline constexpr std::uint64_t kRecheck = kMates | kDocumentReset | kTree | kObjects | kObjectProps | kModel | kGrid | kCheckSpare;
inline constexpr std::uint64_t kRecheckElements = kDocumentReset | kTree | kObjects | kObjectProps | kModel;
static_assert(kRecheck == 0xE1C60 && kRecheckElements == 0x21C40);
}  // namespace hint_sets

}  // namespace modeller
