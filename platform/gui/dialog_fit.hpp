#pragma once
// A dialog's size and place as it first shows. It opens at its sizers' best size (never at a
// size that cuts its controls), centred on its parent. One wider or taller than 90 % of the
// screen's work area opens at that limit with its pages in a scrolled body, its row of buttons
// (OK, Cancel, Apply) below the body and always in sight.
class wxDialog;
class wxScrolledWindow;
class wxSizer;

namespace gui {

// The share of the work area a dialog may take before its body scrolls.
inline constexpr double kDialogScreenShare = 0.9;

// Call before the first show; `buttons` is the dialog's buttons row, an item of its top sizer
// (null: the whole dialog scrolls). `placed`: the dialog stands where its user left it (a stored
// placement) and keeps that place and size. The scrolled body when it made one: a dialog that shows or
// hides controls later lays that body out again (`RefitBody`).
wxScrolledWindow* FitDialogToScreen(wxDialog& dialog, wxSizer* buttons, bool placed = false);
void RefitBody(wxScrolledWindow& body);

}  // namespace gui
