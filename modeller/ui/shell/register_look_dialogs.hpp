// The look editor of the painting commands (Edit → Painting..., Selection → Painting...): the
// Visual Properties window over the component the document paints, with the recent paintings'
// list on its bar; the notes dialog of Edit → Notes.
#pragma once

namespace modeller {

class CAppObj;

void RegisterLookDialogs(CAppObj& app);
void UnregisterLookDialogs();

}  // namespace modeller
