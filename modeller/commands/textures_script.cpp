#include "modeller/commands/textures_script.hpp"

#include <charconv>

#include "modeller/app/app_obj.hpp"
#include "modeller/profile/recent_paintings.hpp"

namespace modeller {
namespace {

namespace tc = common::textures_controls;

bool Count(const std::string& text, std::size_t& n) {
  const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  return error == std::errc() && at == text.data() + text.size();
}

std::pair<bool, std::string> Failed(std::string why) { return {false, std::move(why)}; }

}  // namespace

void TexturesScriptWindow::Open() {
  manager_ = std::make_unique<common::CTexturesManager>(app_.Context().Textures(), tree_);
}

void TexturesScriptWindow::Close() {
  manager_->RememberTreeState();
  manager_.reset();
}

std::string TexturesScriptWindow::State() const {
  const int at = manager_->SelectedTreeIndex();
  const std::string folder = at >= 0 ? '"' + manager_->Tree()[static_cast<std::size_t>(at)].text + '"' : "none";
  return "folder " + folder + ", " +
         std::to_string(manager_->List().size()) + " textures, " + std::to_string(manager_->Selection().size()) +
         " selected";
}

std::pair<bool, std::string> TexturesScriptWindow::RunLine(const std::vector<std::string>& args) {
  if (!manager_) return Failed("no Select Texture window: open it with command 32937");
  if (args.empty()) return Failed("no textures line");
  const std::string& verb = args[0];
  const std::size_t n = args.size();
  if (verb == "new" && n == 1) {
    if (!manager_->NewLibrary()) return Failed("no new library");
  } else if (verb == "open" && (n == 2 || (n == 3 && args[2] == "readonly"))) {
    if (!manager_->OpenLibrary(args[1], n == 3)) return Failed("unable to open " + args[1]);
  } else if (verb == "folder" && n == 2) {
    std::size_t index = 0;
    if (!Count(args[1], index) || index >= manager_->Tree().size()) return Failed("no tree item " + args[1]);
    manager_->SelectTreeItem(static_cast<int>(index));
  } else if (verb == "import" && n >= 2) {
    if (!manager_->IsEnabled(tc::kImport)) return Failed("the folder takes no textures");
    manager_->Import({args.begin() + 1, args.end()});
  } else if (verb == "select") {
    std::vector<std::size_t> rows;
    for (std::size_t i = 1; i < n; ++i) {
      std::size_t row = 0;
      if (!Count(args[i], row) || row >= manager_->List().size()) return Failed("no texture row " + args[i]);
      rows.push_back(row);
    }
    manager_->SelectRows(rows);
  } else if (verb == "saveas" && n == 2) {
    if (!manager_->SaveLibraryAs(args[1])) return Failed("unable to save " + args[1]);
  } else if (verb == "ok" && n == 1) {
    if (!manager_->IsEnabled(tc::kSelect)) return Failed("no texture selected");
    const std::vector<common::CTexture*> chosen = manager_->Selection();
    for (common::CTexture* texture : chosen) app_.Paintings().AddTexture(texture);
    Close();
    return {true, std::to_string(chosen.size()) + " chosen"};
  } else if (verb == "close" && n == 1) {
    Close();
    return {true, "closed"};
  } else {
    return Failed("unknown textures line " + verb);
  }
  return {true, State()};
}

}  // namespace modeller
