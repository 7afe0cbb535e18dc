#pragma once
// Test support: a Prompt that answers from a script and keeps every request it was given.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/menu.h>

#include "platform/gui/prompt.hpp"

namespace gui::testing {

class ScriptedPrompt : public Prompt {
 public:
  std::deque<Answer> answers;                      // empty: the box's dismiss answer
  std::deque<std::optional<std::string>> files;    // empty: Cancel
  std::deque<std::vector<std::string>> file_lists;  // several files at once; empty: one of `files`
  std::vector<MessageRequest> messages;
  std::vector<FileRequest> file_requests;
  std::deque<std::optional<std::uint32_t>> colours;  // empty: Cancel
  std::uint32_t last_initial_colour = 0;
  std::array<std::uint32_t, 16>* last_custom_colours = nullptr;
  std::function<void()> while_shown;  // runs inside every box (to look at the windows then)

  Answer Message(const MessageRequest& request) override {
    messages.push_back(request);
    if (while_shown) while_shown();
    if (answers.empty()) return DismissAnswer(request.buttons);
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::uint32_t> ChooseColour(std::uint32_t initial, std::array<std::uint32_t, 16>& custom,
                                            wxWindow*) override {
    last_initial_colour = initial;
    last_custom_colours = &custom;
    if (colours.empty()) return std::nullopt;
    auto c = colours.front();
    colours.pop_front();
    if (c) custom[0] = *c;  // as a user who also keeps it among the custom colours
    return c;
  }
  std::deque<int> menu_choices;           // empty: the menu is dismissed (-1)
  std::vector<std::vector<std::pair<int, bool>>> menus;  // (command, checked) of every menu shown
  int ChooseMenuItem(wxWindow*, wxMenu& menu, const wxPoint&) override {
    std::vector<std::pair<int, bool>> items;
    for (wxMenuItem* item : menu.GetMenuItems()) items.emplace_back(item->GetId(), item->IsCheckable() && item->IsChecked());
    menus.push_back(items);
    if (menu_choices.empty()) return -1;
    int c = menu_choices.front();
    menu_choices.pop_front();
    return c;
  }
  std::vector<std::string> ChooseFiles(const FileRequest& request) override {
    if (file_lists.empty()) return Prompt::ChooseFiles(request);
    file_requests.push_back(request);
    std::vector<std::string> list = std::move(file_lists.front());
    file_lists.pop_front();
    return list;
  }
  // The read-only box of the next chooser that offers one, as its user leaves it; empty: as shown.
  std::deque<bool> read_only_boxes;
  std::optional<std::string> ChooseFile(const FileRequest& request) override {
    file_requests.push_back(request);
    if (request.read_only != nullptr && !read_only_boxes.empty()) {
      *request.read_only = read_only_boxes.front();
      read_only_boxes.pop_front();
    }
    if (files.empty()) return std::nullopt;
    auto f = files.front();
    files.pop_front();
    return f;
  }
  std::deque<std::optional<std::string>> folders;  // empty: Cancel
  std::vector<FolderRequest> folder_requests;
  std::optional<std::string> ChooseFolder(const FolderRequest& request) override {
    folder_requests.push_back(request);
    if (folders.empty()) return std::nullopt;
    auto f = folders.front();
    folders.pop_front();
    return f;
  }
  // The program's own modal windows, kept by their titles; each answered by the next function
  // (it may work the window's controls; its result is the end code), else ended unshown with
  // wxID_CANCEL.
  std::deque<std::function<int(wxDialog&)>> dialog_answers;
  std::vector<std::string> dialogs;
  int RunDialog(wxDialog& dialog) override {
    dialogs.push_back(dialog.GetTitle().utf8_string());
    if (dialog_answers.empty()) return wxID_CANCEL;
    auto answer = std::move(dialog_answers.front());
    dialog_answers.pop_front();
    return answer(dialog);
  }
};

}  // namespace gui::testing
