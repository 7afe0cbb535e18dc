#include "modeller/commands/support_actions.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller {

namespace {
constexpr const char* kDefaultSupportAddress = "support@vornholt.com";
}  // namespace

std::string SupportNotice(const std::string& title, const std::string& package, const std::string& address) {
  std::string text =
      "Before you contact us, please make sure that you use the latest version (Help, Check for Updates), and look "
      "for the answer in the user's manual, the on-line help and the training notes; F1 shows the help of the "
      "window you are in.\n\n";
  if (package.empty())
    return text + "A project that was never saved has no support package: save " + title +
           " first, then choose Support again.";
  return text + "If you find no answer there, please email the file " + title + "-support.zip (" + package +
         ") to " + address +
         " with a short description of the problem. We will answer you, and may call you and log in to your "
         "computer remotely to help.";
}

void AddSupportActions(actions::ActionTable& t, CAppObj& app) {
  using actions::Action;
  t.Add(Action(cmd::kSupport, "&Support").Does([&app] {
    CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
    std::string place;
    if (doc != nullptr)
      if (const std::optional<std::string> path = app.Support().PlaceBesideProject(*doc)) place = *path;
    const std::string& own = app.Profile().supportAddress;
    const std::string title = doc != nullptr ? doc->GetProjectName() : std::string(CKelviaDoc::kUntitled);
    app.Context().Prompt().Ask(SupportNotice(title, place, own.empty() ? kDefaultSupportAddress : own),
                               common::PromptButtons::Ok, common::PromptIcon::Information);
  }));
}

}  // namespace modeller
