// The "Probe Bar": the model point under the pointer over the section view with the section's
// scalar and vector values there, in the current units. The main frame owns it, hidden at first.
#pragma once

#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <memory>
#include <functional>
#include <string>

#include "common/units/units_table.hpp"
#include "grids/grid.hpp"

namespace viewer {
class CPlotSection;
class CPlot3DDoc;
class CObjManProbe;
}

namespace viewer::shell {

// A position field's number, read whole: blanks and tabs before and after it and nothing else;
// a text that reads as 0 but does not start with the digit 0 is none.
bool ReadPositionNumber(const std::string& text, double& value);

class CProbeWnd : public wxDialog {
 public:
  CProbeWnd(wxWindow* parent, const common::CUnitsTable& units);
  ~CProbeWnd() override;

  // The pointer at the section point (u, v): nothing while hidden or for the section and point
  // of the last call; else the model point and the values there are shown.
  void ValueAtSectionPoint(const CPlotSection* section, double u, double v);
  // Forgets the last section point (the next report is shown whatever it is): a new document,
  // new units or a changed section.
  void ForgetPoint();
  // After a unit change: the labels and the values last shown, in the new units.
  void UnitsChanged();
  // Esc: the position fields show the position shown again; the window stays.
  void RestorePosition();
  // The document's current node changed: a probe node becomes the window's probe, its values
  // taken again and shown, its position open to typing; any other node leaves the window
  // following the pointer with read-only position fields.
  void ShowCurrentNode(CPlot3DDoc* doc);
  // The document's current node when it is a probe, its values taken again from the fields
  // (as ShowCurrentNode does); else none.
  static CObjManProbe* TakeCurrentProbe(CPlot3DDoc* doc);
  // Enter: with a probe shown, the typed position (a field that holds no number keeps the
  // coordinate shown) in the current length unit moves the probe; the document is told
  // (hints::kProbes).
  void ApplyPosition();
  CObjManProbe* current_probe() const { return probe_; }
  // "Add": a probe in the middle of the section view (the host places it).
  std::function<void()> on_add_probe;
  // "Copy": the position and values, tab-separated, for the clipboard.
  std::string CopyText() const;
  // "Copy All": after Enter, the shown variables at the position shown for every time frame
  // (empty without a document or a section's variables).
  std::string CopyAllText();
  // A gauge shown through a probe of the window's own (its position read-only), else none.
  const CObjManProbe* gauge_probe() const { return gauge_.get(); }
  std::function<void(const std::string& text)> on_copy;

  wxTextCtrl* position(int axis) const { return position_[static_cast<std::size_t>(axis)]; }
  wxTextCtrl* scalar() const { return scalar_; }
  wxTextCtrl* vector(int axis) const { return vector_[static_cast<std::size_t>(axis)]; }
  wxStaticText* scalar_label() const { return scalar_label_; }
  wxStaticText* vector_label() const { return vector_label_; }
  const Point3& shown_position() const { return shown_; }

 private:
  void ShowValues(const Point3& at, const CPlotSection& section, double scalar, const Point3& vector, bool scalar_valid,
                  bool vector_valid);
  void ShowPosition();
  void RefreshFromProbe();
  CPlot3DDoc* doc_ = nullptr;
  CObjManProbe* probe_ = nullptr;  // the document's current node while it is a probe, or gauge_
  std::unique_ptr<CObjManProbe> gauge_;
  const common::CUnitsTable& units_;
  std::array<wxTextCtrl*, 3> position_{};
  wxTextCtrl* scalar_ = nullptr;
  std::array<wxTextCtrl*, 3> vector_{};
  wxStaticText* position_label_ = nullptr;
  wxStaticText* scalar_label_ = nullptr;
  wxStaticText* vector_label_ = nullptr;
  Point3 shown_;
  const CPlotSection* last_section_ = nullptr;
  // What the fields show, in SI, for a unit change (none: only the position).
  const CPlotSection* shown_section_ = nullptr;
  double shown_scalar_ = 0;
  Point3 shown_vector_;
  bool scalar_valid_ = false, vector_valid_ = false;
  double last_u_, last_v_;
};

}  // namespace viewer::shell
