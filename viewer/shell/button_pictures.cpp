#include "shell/button_pictures.hpp"

#include <wx/defs.h>

#include <algorithm>
#include <iterator>
#include <optional>

#include "platform/gui/button_pictures.hpp"
#include "shell/command_ids.hpp"

namespace viewer::shell {
namespace {

using gui::StandardPicture;

struct Entry {
  int id;
  std::optional<StandardPicture> standard;
  const char* picture;  // the file's name without ".svg" when not a standard action
};

constexpr Entry S(int id, StandardPicture p) { return {id, p, nullptr}; }
constexpr Entry P(int id, const char* name) { return {id, std::nullopt, name}; }

constexpr Entry kButtons[] = {
    // The Standard bar.
    S(wxID_OPEN, StandardPicture::kOpen), S(kCmdSaveSettingsFile, StandardPicture::kSave),
    S(wxID_UNDO, StandardPicture::kUndo), S(wxID_REDO, StandardPicture::kRedo), S(kCmdDelete, StandardPicture::kDelete),
    S(wxID_HELP, StandardPicture::kHelp),
    P(Wx(command::kProjectReport), "project-report"), P(Wx(command::kObjectsManager), "objects-manager"),
    P(kCmdSaveImageAs, "save-image"), P(Wx(command::kScreenshot), "screenshot"), P(Wx(command::kSelect), "select"),
    P(Wx(command::kRotate), "pan-rotate"), P(Wx(command::kZoom), "zoom"), P(Wx(command::kResetView), "reset-views"),
    P(Wx(command::kVectorProperties), "vector-properties"), P(kCmdDisplayModeFirst, "wireframe"),
    P(kCmdDisplayModeFirst + 1, "component-type-colors"), P(kCmdDisplayModeFirst + 2, "custom-colors"),
    P(kCmdDisplayModeFirst + 3, "variable-color"), P(kCmdDisplayModeFirst + 4, "variable-max-color"),
    P(kCmdVisualizeFlow, "visualize-flow"), P(kCmdFog, "fog"), P(kCmdCreateSection, "create-section"),
    P(Wx(command::kSectionBarButton), "section-bar"), P(kCmdXNormal, "x-normal"), P(kCmdYNormal, "y-normal"),
    P(kCmdZNormal, "z-normal"), P(Wx(command::kInsertText), "insert-text"), P(Wx(command::kInsertLine), "insert-line"),
    P(Wx(command::kInsertEllipse), "insert-ellipse"), P(Wx(command::kInsertProbe), "monitor-probe"),
    P(Wx(command::kCreateXyPlot), "create-plot"), P(kCmdMeasure, "measure"),
    // The Tools bar (the tool windows; Measure shares the Standard bar's picture).
    P(kCmdProbe, "probe-window"), P(kCmdSectionBar, "section-tools"), P(kCmdVisualBar, "visualization"),
    P(kCmdOptions, "options"), P(kCmdPaletteBar, "palette-window"), P(kCmdTransientBar, "transient"),
    P(kCmdUnits, "unitra"),
    // The palette frame's range bar.
    P(Wx(command::kVariableRange), "variable-range"), P(kCmdSectionRange, "section-range"),
    P(Wx(command::kComponentRange), "component-range"), P(Wx(command::kStreamlineRange), "streamline-range"),
    P(kCmdDefaultRange, "default-range"),
    // The model frame's view directions, in the commands' order.
    P(Wx(command::kViewDirectionFirst), "front-view"), P(Wx(command::kViewDirectionFirst + 1), "back-view"),
    P(Wx(command::kViewDirectionFirst + 2), "left-view"), P(Wx(command::kViewDirectionFirst + 3), "right-view"),
    P(Wx(command::kViewDirectionFirst + 4), "top-view"), P(Wx(command::kViewDirectionFirst + 5), "bottom-view"),
    P(Wx(command::kViewDirectionFirst + 6), "isometric-view"),
    // The XY plot frame's bar.
    P(Wx(command::kAddPoint), "xy-add-point"), P(Wx(command::kDeletePoint), "xy-delete-point"),
    P(Wx(command::kResetXyPlot), "xy-reset-plot"), P(Wx(command::kXyIntermediatePoints), "xy-intermediate-points"),
    P(Wx(command::kXyVerticalScale), "xy-vertical-axis"), P(Wx(command::kXyHorizontalScale), "xy-horizontal-axis"),
    P(Wx(command::kXyLineStyle), "xy-graph-style"), P(Wx(command::kShowGrid), "xy-show-grid"),
    P(Wx(command::kShowCoordinates), "xy-show-coordinates"), P(Wx(command::kXyPan), "xy-pan"),
    P(Wx(command::kXyZoom), "xy-zoom"), P(Wx(command::kXyResetViewport), "xy-reset-viewport"),
};

const Entry* Find(int id) {
  const auto* e = std::find_if(std::begin(kButtons), std::end(kButtons), [id](const Entry& x) { return x.id == id; });
  return e == std::end(kButtons) ? nullptr : e;
}

std::string_view PictureSvg(std::string_view name) {
  for (const PictureFile& f : PictureFiles())
    if (f.name == name) return f.svg;
  return {};
}

}  // namespace

std::string_view BarButtonPictureSvg(int id) {
  const Entry* e = Find(id);
  return e == nullptr || e->standard ? std::string_view() : PictureSvg(e->picture);
}

wxBitmap NamedPicture(std::string_view name, const wxSize& size) {
  const std::string_view svg = PictureSvg(name);
  return svg.empty() ? wxBitmap() : gui::PictureAt(gui::SvgButtonPicture(svg, size), size);
}

wxBitmap BarButtonPicture(int id, const wxSize& size) {
  const Entry* e = Find(id);
  if (e == nullptr) return wxBitmap();
  return gui::PictureAt(e->standard ? gui::StandardButtonPicture(*e->standard, size) : gui::SvgButtonPicture(PictureSvg(e->picture), size),
                        size);
}

}  // namespace viewer::shell
