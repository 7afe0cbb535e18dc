#include "modeller/ui/shell/painting_rows.hpp"

#include <array>
#include <cstdint>
#include <optional>

#include "common/ui/textures_manager_dlg.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "platform/gui/app.hpp"

namespace modeller::ui {

void PaintingRows::AddRows(actions::ActionTable& t) {
  using actions::Action;
  // The recent paintings' list is always there; a colour chosen joins it.
  t.Add(Action(cmd::kPaintingCache).Tip("Last used colors/textures").EnabledWhen([] { return true; }).Uncounted());
  t.Add(Action(cmd::kPaintSelectColour).Tip("Select color").EnabledWhen([] { return true; }).Does([this] { ChooseColour(); }));
  // The texture chooser: every texture chosen joins the recent paintings.
  t.Add(Action(cmd::kPaintSelectTexture).Tip("Select texture").EnabledWhen([] { return true; }).Does([this] {
    ChooseTextures();
  }));
}

void PaintingRows::ChooseColour() {
  CAppProfile& profile = app_.Profile();
  std::array<std::uint32_t, 16> custom{};
  for (std::size_t k = 0; k < custom.size(); ++k) custom[k] = profile.CustomColour(k);
  const std::optional<std::uint32_t> colour = gui::TheApp().GetPrompt().ChooseColour(profile.ViewColour(12), custom, &owner_);
  for (std::size_t k = 0; k < custom.size(); ++k) profile.SetCustomColour(k, custom[k]);
  if (colour) app_.Paintings().AddColor(*colour);
}

void PaintingRows::ChooseTextures() {
  common::CTexturesManagerDlg dialog(&owner_, app_.Context().Textures(), textures_tree_, app_.Context().Prompt());
  if (dialog.ShowModal() != wxID_OK) return;
  for (common::CTexture* texture : dialog.Chosen()) app_.Paintings().AddTexture(texture);
}

}  // namespace modeller::ui
