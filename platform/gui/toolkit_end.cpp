#include "platform/gui/toolkit_end.hpp"

#include <wx/module.h>

#include <utility>
#include <vector>

namespace gui {
namespace {

std::vector<std::function<void()>>* releases = nullptr;

class ToolkitEndModule : public wxModule {
 public:
  bool OnInit() override { return true; }
  void OnExit() override {
    if (releases == nullptr) return;
    std::vector<std::function<void()>> due = std::move(*releases);
    delete releases;
    releases = nullptr;
    for (auto r = due.rbegin(); r != due.rend(); ++r) (*r)();
  }

 private:
  wxDECLARE_DYNAMIC_CLASS(ToolkitEndModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(ToolkitEndModule, wxModule);

}  // namespace

void AtToolkitEnd(std::function<void()> release) {
  if (releases == nullptr) releases = new std::vector<std::function<void()>>;
  releases->push_back(std::move(release));
}

}  // namespace gui
