#include "modeller/commands/configure_panels.hpp"

#include "modeller/commands/panel_layouts.hpp"

namespace modeller {

ConfigurePanelsFields::ConfigurePanelsFields(IPanelHolder& panels) : panels_(panels) {
  for (int i = 0; i < kPanels; ++i) types_[static_cast<std::size_t>(i)] = panels_.PanelType(i);
  MarkLayout(panels_.PanelLayout());
}

void ConfigurePanelsFields::MarkLayout(int layout) {
  if (layout < 0 || layout >= kLayouts) {
    marked_ = -1;  // the choices stay as the last marked layout left them
    return;
  }
  marked_ = layout;
  enabled_ = PanelCount(layout);
}

void ConfigurePanelsFields::ChooseProjection(int panel, int type) {
  if (panel < 0 || panel >= kPanels || type < 0 || type >= kPanelViewTypes) return;
  types_[static_cast<std::size_t>(panel)] = type;
}

void ConfigurePanelsFields::RestoreDefault() {
  MarkLayout(panels_.DefaultPanelLayout());
  for (int i = 0; i < kPanels; ++i) ChooseProjection(i, panels_.DefaultPanelType(i));
}

void ConfigurePanelsFields::SaveAsDefault() {
  if (marked_ >= 0) panels_.SetPanelLayout(marked_, true);
  for (int i = 0; i < kPanels; ++i) panels_.SetDefaultPanelType(i, types_[static_cast<std::size_t>(i)]);
}

void ConfigurePanelsFields::Apply() {
  for (int i = 0; i < kPanels; ++i)
    if (types_[static_cast<std::size_t>(i)] != panels_.PanelType(i))
      panels_.SetPanelViewType(i, types_[static_cast<std::size_t>(i)]);
  if (marked_ < 0) return;
  if (panels_.ActivePanel() >= PanelCount(marked_)) panels_.ActivatePanel(0);
  panels_.LeaveMaximised();
  panels_.SetPanelLayout(marked_, false);
}

}  // namespace modeller
