#include "shell/options_window.hpp"

#include "shell/app_obj.hpp"
#include "shell/command_ids.hpp"
#include "shell/options_dialog.hpp"

namespace viewer::shell {

void OptionsWindow::Toggle(int page, int sub_page) {
  if (dialog_ != nullptr && dialog_->IsShown()) {
    dialog_->Hide();
    return;
  }
  if (dialog_ == nullptr) dialog_ = new COptionsDlg(&owner_, app_, page);
  dialog_->ShowAt(page, sub_page);
}

void OptionsWindow::AddRows(actions::ActionTable& t, std::function<bool()> model_shown, std::function<bool()> section_shown) {
  using actions::Action;
  t.Add(Action(command::kPaletteSelection, "&Palette...").EnabledWhen(model_shown).Does([this] {
    Toggle(kPagePalette, -1);
  }));
  t.Add(Action(command::kViewOptions3D, "Viewing &Options...").EnabledWhen(model_shown).Does([this] {
    Toggle(kPage3DView, -1);
  }));
  t.Add(Action(command::kViewOptionsSection, "Viewing &Options...").EnabledWhen(section_shown).Does([this] {
    Toggle(kPageSectionView, -1);
  }));
  t.Add(Action(command::kStreamlineOptions, "Streamline &Properties...").EnabledWhen(model_shown).Does([this] {
    app_.Doc().streamline_settings.nLastCommand = command::kStreamlineOptions;
    Toggle(kPageStreamlines, -1);
  }));
  t.Add(Action(command::kAnimationOptions, "&Animation Options...").EnabledWhen(model_shown).Does([this] {
    Toggle(kPageStreamlines, 1);
  }));
  // "Vector Properties": the Section View page of the Options.
  t.Add(Action(command::kVectorProperties).Tip("Vector Properties").EnabledWhen(section_shown).Does([this] {
    Toggle(kPageSectionView, -1);
  }));
}

}  // namespace viewer::shell
