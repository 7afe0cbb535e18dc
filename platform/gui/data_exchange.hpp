#pragma once
// One pass of dialog data exchange: loading puts the values into the controls, saving reads
// them back. The first control whose text is refused takes the focus and ends the pass (later
// exchanges of the pass do nothing); the dialog stays open for the user to mend it.
class wxWindow;

namespace gui {

class DataExchange {
 public:
  explicit DataExchange(bool saving) : saving_(saving) {}
  bool Saving() const { return saving_; }
  // True once a control was refused; exchanges then leave everything as it is.
  bool Failed() const { return failed_ != nullptr; }
  wxWindow* FailedControl() const { return failed_; }
  void Fail(wxWindow* control);

 private:
  bool saving_;
  wxWindow* failed_ = nullptr;
};

}  // namespace gui
