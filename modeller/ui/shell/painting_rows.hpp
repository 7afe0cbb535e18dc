// The main window's painting rows: the recent paintings' list, and the colour and texture
// choosers whose choice joins it (the texture chooser's tree as the user left it for the run).
#pragma once

#include <wx/window.h>

#include "common/appearance/textures_manager.hpp"
#include "platform/actions/action_table.hpp"

namespace modeller {
class CAppObj;
}

namespace modeller::ui {

class PaintingRows {
 public:
  PaintingRows(CAppObj& app, wxWindow& owner) : app_(app), owner_(owner) {}
  PaintingRows(const PaintingRows&) = delete;
  PaintingRows& operator=(const PaintingRows&) = delete;

  void AddRows(actions::ActionTable& table);

 private:
  void ChooseColour();
  void ChooseTextures();

  CAppObj& app_;
  wxWindow& owner_;
  common::TexturesTreeState textures_tree_;
};

}  // namespace modeller::ui
