#include "modeller/ui/shell/dialog_help_pages.hpp"

#include "modeller/forms/look/obj_notes_dlg_form.hpp"
#include "modeller/ui/shell/main_frame.hpp"

namespace modeller::ui {

namespace {
// The pages' ids run from here, one a dialog, in the order of the book's list.
constexpr int kFirstPage = 0x23000;
}  // namespace

const std::vector<DialogHelpPage>& DialogHelpPages() {
  static const std::vector<DialogHelpPage> pages = {
      {"About Boardwise", kFirstPage + 1},
      {"Clone Object", kFirstPage + 2},
      {"Configure Panels", kFirstPage + 3},
      {"CRAC", kFirstPage + 4},
      {"Cooling Device", kFirstPage + 5},
      {"Cylinder Cutout", kFirstPage + 6},
      {"Cylinder Sector", kFirstPage + 7},
      {"DC Library", kFirstPage + 8},
      {"Distance Toolkit", kFirstPage + 9},
      {"Export Model in STEP Format", kFirstPage + 10},
      {"Export Model in STL Format", kFirstPage + 11},
      {"Find Object", kFirstPage + 12},
      {"Flow Source", kFirstPage + 13},
      {"Fluid Region", kFirstPage + 14},
      {"Grid Settings", kFirstPage + 15},
      {"Hollow Cylinder", kFirstPage + 16},
      {"IC Packages Library", kFirstPage + 17},
      {"Inclined Block", kFirstPage + 18},
      {"Internal Settings", kFirstPage + 19},
      {"Materials Library", kFirstPage + 20},
      {"Measure", kFirstPage + 21},
      {"Object Rotate", kFirstPage + 22},
      {"Optimization Parameters", kFirstPage + 23},
      {"Options", kFirstPage + 24},
      {"PCB Components Library", kFirstPage + 25},
      {"Parameterization", kFirstPage + 26},
      {"Planar Porous Resistance", kFirstPage + 27},
      {"Porous Volume Resistance", kFirstPage + 28},
      {"Project Properties", kFirstPage + 29},
      {"Rack", kFirstPage + 30},
      {"Room", kFirstPage + 31},
      {"Set Reference Point", kFirstPage + 32},
      {"Solid Block with a hole", kFirstPage + 33},
      {"Solver Settings", kFirstPage + 34},
      {"Tile", kFirstPage + 35},
      {"Toolbars", kFirstPage + 36},
      {"Transform Local Triad", kFirstPage + 37},
      {"Tunestra", kFirstPage + 38},
      {"Visual Properties", kFirstPage + 39},
      {"Write Report File", kFirstPage + 40},
      {"Notes", notes_controls::kHelpContext},
      {"Units Setup", kUnitsSetupHelpContext},
  };
  return pages;
}

int DialogHelpContext(const std::string& title) {
  const std::size_t dash = title.find(" - ");
  for (const DialogHelpPage& page : DialogHelpPages())
    if (title == page.title || (dash != std::string::npos && title.compare(0, dash, page.title) == 0)) return page.context;
  return 0;
}

}  // namespace modeller::ui
