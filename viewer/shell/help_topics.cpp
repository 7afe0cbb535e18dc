#include "shell/help_topics.hpp"

#include <wx/dialog.h>
#include <wx/window.h>

#include "objects-manager/objects_manager_frame.hpp"
#include "shell/app_obj.hpp"
#include "shell/floating_frames.hpp"
#include "shell/main_frame.hpp"
#include "shell/options_dialog.hpp"
#include "shell/xy_plot_frame.hpp"

namespace viewer::shell {

std::array<int, 13> ViewerHelpContexts() {
  return {kMainFrameHelpContext,       kSceneFrameHelpContext,        kSectionFrameHelpContext,
          kPaletteFrameHelpContext,    kObjectsManagerHelpContext,    kXyPlotHelpContext,
          kToolWindowsHelpContext,     kUnitsHelpContext,
          OptionsPageHelpContext(kPage3DView), OptionsPageHelpContext(kPageSectionView),
          OptionsPageHelpContext(kPageColors), OptionsPageHelpContext(kPagePalette),
          OptionsPageHelpContext(kPageStreamlines)};
}

int CMainFrame::HelpContextOf(const wxWindow* top) const {
  if (const auto* frame = dynamic_cast<const CFloatingFrame*>(top)) {
    switch (frame->Kind()) {
      case FrameKind::model:
        return kSceneFrameHelpContext;
      case FrameKind::section:
        return kSectionFrameHelpContext;
      case FrameKind::palette:
        return kPaletteFrameHelpContext;
    }
  }
  if (top == nullptr || top == this) return kMainFrameHelpContext;
  if (top == ObjectsManager()) return kObjectsManagerHelpContext;
  if (top == xy_plot_.Frame()) return kXyPlotHelpContext;
  if (top == OptionsDialog()) return OptionsPageHelpContext(OptionsDialog()->CurrentPage());
  // A modeless window of the main frame: the probe, measure and the bars.
  if (const auto* dialog = dynamic_cast<const wxDialog*>(top); dialog != nullptr && !dialog->IsModal())
    for (const wxWindow* w = dialog->GetParent(); w != nullptr; w = w->GetParent())
      if (w == this) return kToolWindowsHelpContext;
  return kMainFrameHelpContext;
}

}  // namespace viewer::shell
