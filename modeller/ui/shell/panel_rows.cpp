#include "modeller/ui/shell/panel_rows.hpp"

#include <memory>

#include "modeller/app/app_obj.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/commands/panel_layouts.hpp"
#include "modeller/ui/shell/configure_panels_dialog.hpp"
#include "modeller/ui/shell/panel_window.hpp"
#include "modeller/ui/views/label_wnd.hpp"
#include "modeller/ui/views/view_commands.hpp"

namespace modeller::ui {

void AddPanelRows(actions::ActionTable& t, PanelRowsHost host) {
  using actions::Action;
  // The rows outlive this call: they share the host.
  const auto h = std::make_shared<const PanelRowsHost>(std::move(host));
  // Also the view label's "More...".
  t.Add(Action(cmd::kConfigurePanels, "&Configure Panels...").Does([h] { ConfigurePanels(&h->owner, *h->panels()); }));
  t.Add(Action(cmd::kMaximizeView, "&Maximize View").Key("W")
            .CheckedWhen([h] { return h->panels()->IsMaximised(); })
            .Does([h] { h->panels()->ToggleMaximize(); }));
  // The view-caption menu's projections: the active panel shows the one chosen.
  for (int kind = 0; kind < kPanelViewTypes; ++kind)
    t.Add(Action(ViewKindCommand(kind), ViewKindCaption(kind))
              .CheckedWhen([h, kind] { return h->panels()->PanelType(h->panels()->ActivePanel()) == kind; })
              .Does([h, kind] { h->panels()->SetPanelViewType(h->panels()->ActivePanel(), kind); }));
  ui::ModelViewRowSources views;
  views.active_view = [h]() -> wxWindow* {
    CMultiPanelWnd* panels = h->panels();
    return panels != nullptr ? panels->Panel(panels->ActivePanel()) : nullptr;
  };
  views.panel_views = h->all_views;
  views.refresh = [h] {
    CMultiPanelWnd* panels = h->panels();
    for (int i = 0; panels != nullptr && i < 4; ++i)
      if (wxWindow* view = panels->Panel(i)) view->Refresh(false);
  };
  AddModelViewRows(t, h->app, std::move(views));
}

}  // namespace modeller::ui
