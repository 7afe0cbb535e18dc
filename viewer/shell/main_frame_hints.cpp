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
  // A bar not made yet shows what it was made with until a hint would change that: the
  // section bar while no section is current, the information bar while the current section
  // has no rectangle, the transient bar until a document of two or more frames comes (which
  // shows it); the transient bar takes its list and selection from the hints it was told.
  const CPlot3DDoc& doc = app_.Doc();
  if (section_bar_ == nullptr && (h & (hints::kCurrentSection | hints::kDocument | hints::kCurrentNode)) != 0 &&
      dynamic_cast<const CObjManSection*>(doc.current_node) != nullptr)
    MakeSectionBar();
  if (section_bar_ != nullptr) section_bar_->OnDocUpdate(h);
  if (info_bar_ == nullptr && doc.GetCurrentSection() != nullptr && doc.GetCurrentSection()->rect.defined)
    MakeInfoBar();
  if (info_bar_ != nullptr)
    info_bar_->OnDocUpdate(h);
  else
    info_hinted_ = true;
  measure_.OnHints(h);
  if (transient_bar_ == nullptr && (h & hints::kDocument) != 0 && doc.frame_count() >= 2) MakeTransientBar();
  if (transient_bar_ != nullptr)
    transient_bar_->OnDocUpdate(h);
  else
    transient_hints_ |= h & (hints::kDocument | hints::kUnits | hints::kFrame);
  visual_bar_->OnDocUpdate(h);
  if (objects_manager_ != nullptr) objects_manager_->OnDocumentHints(h);
  if (xy_frame_ != nullptr && XyFrameHint(h)) xy_frame_->ShowPlot(app_.Doc(), app_.XyPlotViewSettings());
  // A new document, new units, a moved or changed section: the probe window shows the next
  // pointer report whatever it is.
  if ((h & hints::kDocument) != 0) pointer_u_ = pointer_v_ = DBL_MAX;
  // The current node (or the document, or the probes) changed: the window's probe follows it.
  // Not made yet, the window would only have taken a current probe's values again.
  if ((h & (hints::kCurrentNode | hints::kDocument | hints::kProbes)) != 0) {
    probe_node_told_ = true;
    if (probe_ == nullptr) CProbeWnd::TakeCurrentProbe(&app_.Doc());
  }
  if (probe_ != nullptr) {
    if ((h & (hints::kCurrentNode | hints::kDocument | hints::kProbes)) != 0) probe_->ShowCurrentNode(&app_.Doc());
    // New units: the same values in them. The plane moved or went, or its variables changed:
    // the values at the pointer's last point are taken again.
    if ((h & hints::kUnits) != 0) probe_->UnitsChanged();
    if ((h & (hints::kDocument | hints::kSections | hints::kCurrentSection | hints::kSectionMoved |
              hints::kSectionVariables | hints::kFrame)) != 0) {
      probe_->ForgetPoint();
      if (pointer_u_ != DBL_MAX) probe_->ValueAtSectionPoint(app_.Doc().GetCurrentSection(), pointer_u_, pointer_v_);
    }
  }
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
