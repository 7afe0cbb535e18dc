#include "modeller/ui/views/view_commands.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/app/app_profile.hpp"
#include "modeller/ui/views/view_2d.hpp"

namespace modeller::ui {

void AddModelViewRows(actions::ActionTable& t, CAppObj& app, std::function<wxWindow*()> active_view,
                      std::function<void()> refresh) {
  using actions::Action;
  const auto view_2d = [active_view]() -> C2DView* {
    return active_view ? dynamic_cast<C2DView*>(active_view()) : nullptr;
  };
  t.Add(Action(32942, "&Previous View").Key("Alt+Left").Tip("Previous View (Alt+LeftArrow)").Icon("Previous View")
            .EnabledWhen([view_2d] { return view_2d() != nullptr && view_2d()->History().CanStepBack(); })
            .Does([view_2d] {
              if (C2DView* v = view_2d()) v->ViewPrevious();
            }));
  t.Add(Action(32943, "&Next View").Key("Alt+Right").Tip("Next View (Alt+RightArrow)").Icon("Next View")
            .EnabledWhen([view_2d] { return view_2d() != nullptr && view_2d()->History().CanStepForward(); })
            .Does([view_2d] {
              if (C2DView* v = view_2d()) v->ViewNext();
            }));
  const std::tuple<int, const char*, std::size_t> shows[] = {{32912, "Show &Anchor Lines", misc::kShowAnchors},
                                                             {32914, "Show Snap &Grid", misc::kShowSnapGrid}};
  for (const auto& [id, label, option] : shows) {
    const std::size_t offset = option;
    const std::string tip = std::string(label).erase(std::string(label).find('&'), 1);
    t.Add(Action(id, label).Tip(tip).Icon(tip)
              .CheckedWhen([&app, offset] { return app.Profile().MiscInt(offset) != 0; })
              .Does([&app, offset, refresh] {
                app.Profile().SetMiscInt(offset, app.Profile().MiscInt(offset) != 0 ? 0 : 1);
                if (refresh) refresh();
              }));
  }
}

}  // namespace modeller::ui
