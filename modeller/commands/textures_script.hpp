// Select texture (32937) in the scripted run: "Select Texture" over the application's texture
// libraries as the run's window, driven by "textures ..." lines until "textures ok" (Select:
// each selected texture joins the recent paintings) or "textures close". The tree's place and
// expanded items are kept for the next opening, as the window keeps them.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/appearance/textures_manager.hpp"

namespace modeller {

class CAppObj;

class TexturesScriptWindow {
 public:
  explicit TexturesScriptWindow(CAppObj& app) : app_(app) {}
  void Open();
  bool IsOpen() const { return manager_ != nullptr; }
  // new | open PATH [readonly] | folder N | import PATH... | select ROW... | saveas PATH | ok |
  // close; the answer names the folder shown, its textures and the selection.
  std::pair<bool, std::string> RunLine(const std::vector<std::string>& args);

 private:
  std::string State() const;
  void Close();

  CAppObj& app_;
  common::TexturesTreeState tree_;
  std::unique_ptr<common::CTexturesManager> manager_;
};

}  // namespace modeller
