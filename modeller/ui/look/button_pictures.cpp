#include "modeller/ui/look/button_pictures.hpp"

#include <algorithm>
#include <iterator>
#include <optional>

#include "modeller/ui/look/picture_files.hpp"
#include "platform/gui/button_pictures.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller::ui {
namespace {

using gui::StandardPicture;

struct Entry {
  int command;
  std::optional<StandardPicture> standard;
  const char* picture;  // the file's name without ".svg" when not a standard action
};

constexpr Entry S(int command, StandardPicture p) { return {command, p, nullptr}; }
constexpr Entry P(int command, const char* name) { return {command, std::nullopt, name}; }

constexpr Entry kButtons[] = {
    S(cmd::kNew, StandardPicture::kNew),
    S(cmd::kOpen, StandardPicture::kOpen),
    S(cmd::kSave, StandardPicture::kSave),
    S(cmd::kCopy, StandardPicture::kCopy),
    S(cmd::kCut, StandardPicture::kCut),
    S(cmd::kPaste, StandardPicture::kPaste),
    S(cmd::kUndo, StandardPicture::kUndo),
    S(cmd::kRedo, StandardPicture::kRedo),
    S(cmd::kHelpTopics, StandardPicture::kHelp),
    S(cmd::kDelete, StandardPicture::kDelete),
    P(cmd::kAssemble, "assemble"),
    P(cmd::kClone, "clone"),
    P(cmd::kDisassemble, "disassemble"),
    P(cmd::kEnableAll, "enable-all"),
    P(cmd::kObjectNotes, "object-notes"),
    P(cmd::kConvertToComplexObject, "convert-to-complex"),
    P(cmd::kObjectProperties, "object-properties"),
    P(cmd::kSelectedProperties, "selected-properties"),
    P(cmd::kSelectedPainting, "selected-color"),
    P(cmd::kUnselectAll, "unselect-all"),
    P(cmd::kPainting, "object-color"),
    P(cmd::kInsertCutout, "cutout"),
    P(cmd::kInsertEnclosureFan, "enclosure-fan"),
    P(cmd::kInsertEnclosureOpen, "enclosure-open"),
    P(cmd::kInsertEnclosureVent, "enclosure-vent"),
    P(cmd::kInsertEnclosureWallPatch, "enclosure-wall-patch"),
    P(cmd::kInsertGauge, "gauge"),
    P(cmd::kInsertHeatSource3d, "3d-heat-source"),
    P(cmd::kNewObject, "new-object"),
    P(cmd::kInsertPlate, "plate"),
    P(cmd::kInsertComponentsArray, "components-array"),
    P(cmd::kInsertHollowBox, "hollow-box"),
    P(cmd::kInsertHeatSink, "heat-sink"),
    P(cmd::kInsertPlanarResistance, "planar-porous-resistance"),
    P(cmd::kInsertSolidBlock, "solid-block"),
    P(cmd::kInsertCylinder, "cylinder"),
    P(cmd::kInsertPrism, "prism"),
    P(cmd::kComponentsMode, "components-mode"),
    P(cmd::kGridMode, "grid-mode"),
    P(cmd::kBuildMode, "build-mode"),
    P(cmd::kModelCheck, "model-check"),
    P(cmd::kSolverOutputPlotFile, "output-plot-file"),
    P(cmd::kSolverRestart, "restart"),
    P(cmd::kSolverSetPriority, "reduce-priority"),
    P(cmd::kSolverStart, "start"),
    P(cmd::kStartUnitra, "unitra"),
    P(cmd::kStartVistrane, "vistrane"),
    P(cmd::kMaterials, "materials"),
    P(cmd::kControlBar, "control-bar"),
    P(cmd::kResetViews, "reset-views"),
    P(cmd::kConvergenceMonitor, "monitor"),
    P(cmd::kObjectsManager, "objects-manager"),
    P(cmd::kPanRotateTool, "pan-rotate"),
    P(cmd::kCustomColours, "custom-colors"),
    P(cmd::kTypeColours, "component-type-colors"),
    P(cmd::kWireframe, "wireframe"),
    P(cmd::kSelectTool, "select"),
    P(cmd::kShowAnchorLines, "show-anchor-lines"),
    P(cmd::kShowSnapGrid, "show-snap-grid"),
    P(cmd::kSnapToAnchorLines, "snap-to-anchor-lines"),
    P(cmd::kSnapToGrid, "snap-to-grid"),
    P(cmd::kUnhideAll, "unhide-all"),
    P(cmd::kZoomTool, "zoom"),
    // The STL and STEP import window's own bar.
    S(cmd::kStlNewAssembly, StandardPicture::kNew),
    S(cmd::kStlOpenFile, StandardPicture::kOpen),
    P(cmd::kStlSelect, "select"),
    P(cmd::kStlZoom, "zoom"),
    P(cmd::kStlPan, "pan-rotate"),
    P(cmd::kStlWireframe, "wireframe"),
    P(cmd::kStlSolid, "solid-view"),
    P(cmd::kStlImport, "import-parts"),
    S(cmd::kStlHelp, StandardPicture::kHelp),
    P(cmd::kStlUnhideAll, "unhide-all"),
    P(cmd::kInsertMonitorProbe, "monitor-probe"),
    P(cmd::kPaintFace, "apply-to-face"),
    P(cmd::kPaintObject, "apply-to-whole-object"),
    P(cmd::kPaintApply, "paint"),
    P(cmd::kPaintRotate, "rotate-texture-on-face"),
    P(cmd::kPaintPickUp, "pick-color-texture"),
    P(cmd::kPaintingCache, "last-used-colors-textures"),
    P(cmd::kPaintSelectColour, "select-color"),
    P(cmd::kPaintSelectTexture, "select-texture"),
    P(cmd::kOptimisationCentre, "vantrel"),
    P(cmd::kInsertContactResistance, "contact-resistance"),
    P(cmd::kViewUndo, "previous-view"),
    P(cmd::kViewRedo, "next-view"),
    P(cmd::kObjectsArray, "objects-array"),
    P(cmd::kCreatePcb, "pcb"),
    P(cmd::kAddResistorModel, "ic-package"),
    P(cmd::kAttachThermalVia, "thermal-via"),
    P(cmd::kChangeBoardSide, "change-side"),
    P(cmd::kAlignLeft, "align-left"),
    P(cmd::kAlignRight, "align-right"),
    P(cmd::kAlignTop, "align-top"),
    P(cmd::kAlignBottom, "align-bottom"),
    P(cmd::kAlignVerticalCentre, "align-vertical-centers"),
    P(cmd::kAlignHorizontalCentre, "align-horizontal-centers"),
    P(cmd::kEquispaceVertically, "equispace-vertically"),
    P(cmd::kEquispaceHorizontally, "equispace-horizontally"),
    P(cmd::kGridZone, "grid-zone"),
    P(cmd::kConvertToResistorModel, "convert-to-resistor-model"),
    P(cmd::kRepeatMeasureTool, "measure"),
    P(cmd::kAddLed, "led"),
    P(cmd::kInsertHeatPipe, "heat-pipe"),
    P(cmd::kInsertColdPlate, "cold-plate"),
    P(cmd::kMate, "mate"),
    P(cmd::kSolverAbort, "abort"),
    P(cmd::kInsertPcmBlock, "pcm-block"),
    P(cmd::kSolverToggleHeat, "heat-on-off"),
};

const Entry* Find(int command) {
  const auto* e = std::find_if(std::begin(kButtons), std::end(kButtons), [command](const Entry& x) { return x.command == command; });
  return e == std::end(kButtons) ? nullptr : e;
}

}  // namespace

std::string_view PictureSvg(std::string_view name) {
  for (const PictureFile& f : PictureFiles())
    if (f.name == name) return f.svg;
  return {};
}

std::string_view ButtonPictureSvg(int command) {
  const Entry* e = Find(command);
  return e == nullptr || e->standard ? std::string_view() : PictureSvg(e->picture);
}

wxBitmap ButtonPicture(int command, const wxSize& size) {
  const Entry* e = Find(command);
  if (e == nullptr) return wxBitmap();
  return gui::PictureAt(e->standard ? gui::StandardButtonPicture(*e->standard, size) : gui::SvgButtonPicture(PictureSvg(e->picture), size),
                        size);
}

}  // namespace modeller::ui
