// A floating frame's view joined to the document's undo history: each turn, zoom or pan the user
// makes is one step, and a restored step gives the view back its state and settings.
#pragma once

#include <functional>

namespace viewer::shell {

class CAppObj;
class CFloatingFrame;

// `recorded`: told after each step is recorded (the bars' Undo and Redo follow it).
void JoinViewToHistory(CFloatingFrame& frame, CAppObj& app, std::function<void()> recorded);

}  // namespace viewer::shell
