// "Image Size": the pixel size of exported pictures, taken from the active view's size on the
// screen, from it at print resolution, or typed (with the view's aspect kept or not).
#pragma once

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "shell/layout_records.hpp"

namespace viewer::shell {

inline constexpr int kImageSizeScreen = 1442;  // then "Print Resolution" 1443 and "Custom" 1444
inline constexpr int kImageSizeWidth = 1089;
inline constexpr int kImageSizeHeight = 1082;
inline constexpr int kImageSizeKeepAspect = 1445;

// The size for the record's mode from a view of view_width x view_height pixels: the view
// enlarged by a small frame (mode 0), that at 300 dots an inch for a screen of `screen_ppi`
// (mode 1), or the typed width with the view's aspect when that is kept (mode 2).
void UpdateImageSizeFromView(CImageSize& size, int view_width, int view_height, int screen_ppi);

class CImageSizeDlg : public wxDialog {
 public:
  CImageSizeDlg(wxWindow* parent, CImageSize& size, int view_width, int view_height, int screen_ppi);

  // The handlers of the controls (also called by tests as the controls would).
  void OnMode();
  void OnKeepAspect();
  void OnWidthChanged();
  // True (the dialog ends with OK) when both sizes read as whole numbers of 1 to 100000 pixels;
  // otherwise the refused field takes the focus and the dialog stays.
  bool OnOK();

 private:
  void EnableControls();
  void RefreshSize();
  // Reads the controls into the record; false and the focus on the field that is refused.
  bool Exchange();

  CImageSize& size_;
  int view_width_, view_height_, screen_ppi_;
  double aspect_ = 1;  // height / width of the view
  wxRadioButton* modes_[3] = {};
  wxTextCtrl* width_ = nullptr;
  wxTextCtrl* height_ = nullptr;
  wxCheckBox* keep_ = nullptr;
  bool refreshing_ = false;
};

}  // namespace viewer::shell
