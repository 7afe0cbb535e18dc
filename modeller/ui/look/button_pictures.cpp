#include "modeller/ui/look/button_pictures.hpp"

#include <algorithm>
#include <iterator>
#include <optional>

#include "modeller/ui/look/picture_files.hpp"
#include "platform/gui/button_pictures.hpp"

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
    S(57600, StandardPicture::kNew), S(57601, StandardPicture::kOpen), S(57603, StandardPicture::kSave),
    S(57634, StandardPicture::kCopy), S(57635, StandardPicture::kCut), S(57637, StandardPicture::kPaste),
    S(57643, StandardPicture::kUndo), S(57644, StandardPicture::kRedo), S(57667, StandardPicture::kHelp),
    S(32788, StandardPicture::kDelete),
    P(32785, "assemble"), P(32786, "clone"), P(32790, "disassemble"), P(32791, "enable-all"),
    P(32793, "object-notes"), P(32795, "convert-to-complex"), P(32798, "object-properties"),
    P(32803, "selected-properties"), P(32804, "selected-color"), P(32805, "unselect-all"), P(32806, "object-color"),
    P(32823, "cutout"), P(32824, "enclosure-fan"), P(32825, "enclosure-open"), P(32826, "enclosure-vent"),
    P(32827, "enclosure-wall-patch"), P(32830, "gauge"), P(32832, "3d-heat-source"), P(32833, "new-object"),
    P(32834, "plate"), P(32836, "components-array"), P(32837, "hollow-box"), P(32838, "heat-sink"),
    P(32840, "planar-porous-resistance"), P(32842, "solid-block"), P(32844, "cylinder"), P(32845, "prism"),
    P(32855, "components-mode"), P(32856, "grid-mode"), P(32857, "build-mode"), P(32870, "model-check"),
    P(32872, "output-plot-file"), P(32873, "restart"), P(32874, "reduce-priority"), P(32876, "start"),
    P(32879, "unitra"), P(32880, "vistrane"), P(32882, "materials"), P(32896, "control-bar"),
    P(32897, "reset-views"), P(32903, "monitor"), P(32904, "objects-manager"), P(32905, "pan-rotate"),
    P(32906, "custom-colors"), P(32907, "component-type-colors"), P(32908, "wireframe"), P(32911, "select"),
    P(32912, "show-anchor-lines"), P(32914, "show-snap-grid"), P(32915, "snap-to-anchor-lines"),
    P(32916, "snap-to-grid"), P(32919, "unhide-all"), P(32920, "zoom"), P(32922, "monitor-probe"),
    P(32929, "apply-to-face"), P(32930, "apply-to-whole-object"), P(32931, "paint"),
    P(32933, "rotate-texture-on-face"), P(32934, "pick-color-texture"), P(32935, "last-used-colors-textures"),
    P(32936, "select-color"), P(32937, "select-texture"), P(32939, "vantrel"), P(32940, "contact-resistance"),
    P(32942, "previous-view"), P(32943, "next-view"), P(32948, "objects-array"), P(32966, "pcb"),
    P(32969, "ic-package"), P(32973, "thermal-via"), P(32979, "change-side"), P(32983, "align-left"),
    P(32984, "align-right"), P(32985, "align-top"), P(32986, "align-bottom"), P(32987, "align-vertical-centers"),
    P(32988, "align-horizontal-centers"), P(32989, "equispace-vertically"), P(32990, "equispace-horizontally"),
    P(33008, "grid-zone"), P(33029, "convert-to-resistor-model"), P(33043, "measure"), P(33046, "led"),
    P(33047, "heat-pipe"), P(33068, "cold-plate"), P(33069, "mate"), P(33071, "abort"), P(33079, "pcm-block"),
    P(33093, "heat-on-off"),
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
