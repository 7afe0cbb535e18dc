// The look editor of the painting commands (Edit → Painting..., Selection → Painting...): the
// Visual Properties window over the component the document paints, with the recent paintings'
// list on its bar; the notes dialog of Edit → Notes.
#pragma once

#include <functional>

namespace modeller {

class CAppObj;

// The help the dialogs' Help buttons open: whether the program has its book now, and the book's
// topic of a context shown. Without a book the buttons are disabled.
struct LookDialogsHelp {
  std::function<bool()> available;
  std::function<void(int context)> show;
};

void RegisterLookDialogs(CAppObj& app, LookDialogsHelp help = {});
void UnregisterLookDialogs(CAppObj& app);

}  // namespace modeller
