// What the main frame does with the document's hints: the bars and tool windows not made yet
// remember what they were told, those made show it, and the views take the document again.
#include "shell/main_frame.hpp"

#include <cfloat>

#include "document/update_hints.hpp"
#include "objects-manager/objects_manager_frame.hpp"
#include "shell/app_obj.hpp"
#include "shell/info_area_bar.hpp"
#include "shell/probe_window.hpp"
#include "shell/section_bar.hpp"
#include "shell/transient_bar.hpp"
#include "shell/visual_bar.hpp"
#include "shell/xy_plot_frame.hpp"
#include "document/plot_nodes.hpp"

namespace viewer::shell {

void CMainFrame::OnDocumentHints(std::uint64_t h) {
  section_tools_.OnBarHints(h);
  measure_.OnHints(h);
  visual_bar_->OnDocUpdate(h);
  if (ObjectsManager() != nullptr) ObjectsManager()->OnDocumentHints(h);
  xy_plot_.OnHints(h);
  section_tools_.OnProbeHints(h);
  // A new palette, a new document: the range view takes them again.
  if ((h & (hints::kPalette | hints::kDocument)) != 0)
    if (CFloatingFrame* palette = FindFrame(FrameKind::palette))
      palette->AttachRange(app_.Doc(), app_.Units(), app_.CurrentPalette());
  // The views' settings changed, a palette range (the range view's drag, the range buttons),
  // how a section shows (its clip of the 3D picture), or another frame (every view shows its
  // fields).
  if ((h & (hints::kSceneViewSettings | hints::kSectionViewSettings | hints::kXyLook | hints::kPaletteRange |
            hints::kRangeView | hints::kSectionDisplay | hints::kFrame)) != 0)
    ShowDocument();
}

}  // namespace viewer::shell
