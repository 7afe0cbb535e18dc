#include "shell/avi_file_dialog.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

#include "common/units/units_table.hpp"

namespace viewer::shell {
namespace {

constexpr int kDurationCategory = 23;  // time

double RoundAviTo5(double v) {
  if (!(v != 0) || !std::isfinite(v)) return v;
  const double scale = std::pow(10.0, 4 - std::floor(std::log10(std::fabs(v))));
  return std::round(v * scale) / scale;
}

wxString AviNumber(double v) { return wxString::Format("%g", v); }

bool ReadAviNumber(const wxWindow* field, double& out) {
  const auto* text = dynamic_cast<const wxTextCtrl*>(field);
  return text != nullptr && text->GetValue().Trim().Trim(false).ToCDouble(&out) && std::isfinite(out);
}

std::string AviRangeMessage(double lo, double hi) {
  return wxString::Format("Please enter a number between %g and %g.", lo, hi).utf8_string();
}

}  // namespace

AviFileFields AviFieldsFor(const AviExportOptions& stored, MovieKind kind, const MovieFacts& facts) {
  AviFileFields f;
  f.kind = kind;
  f.options = stored;
  f.time_steps = facts.time_steps;
  switch (kind) {
    case MovieKind::kStreamlines:
      f.frame_rate = stored.frame_rate;
      f.duration = std::max(1.0, std::ceil(facts.streamline_seconds - 1e-9));
      break;
    case MovieKind::kTimeSteps:
      // Two seconds a step: a step stays long enough on screen to be read.
      f.frame_rate = kTimeStepMovieRate;
      f.duration = RoundAviTo5(facts.time_steps / kTimeStepMovieRate);
      break;
    case MovieKind::kSectionSweep:
      f.frame_rate = facts.sweep_rate > 0 ? facts.sweep_rate : 1.0;
      f.duration = RoundAviTo5(facts.sweep_count / f.frame_rate);
      break;
  }
  if (stored.auto_settings != 0) ApplyAutoSettings(f);
  return f;
}

void ApplyAutoSettings(AviFileFields& f) {
  f.options.auto_settings = 1;
  if (f.kind == MovieKind::kSectionSweep) return;
  if (f.kind == MovieKind::kStreamlines) {
    f.options.frame_rate = 15.0;
    f.frame_rate = 15.0;
  } else {
    f.options.time_step_frame_rate = 1.0;
  }
  f.options.compression = MovieCompression();
}

CompressionChoice CompressionChoiceOf(const MovieCompression& c) {
  CompressionChoice choice;
  choice.uncompressed = c.handler == kUncompressedCode;
  choice.quality = static_cast<int>(std::min<std::uint32_t>(c.quality / 100, 100));
  if (c.flags & kCompressionKeyFrames)
    choice.key_frame_every = static_cast<int>(std::min<std::uint32_t>(c.key_frame_every, kMaxKeyFrameEvery));
  if (c.flags & kCompressionDataRate)
    choice.kilobytes_per_second =
        static_cast<int>(std::min<std::uint32_t>(c.bytes_per_second / 1024, kMaxKilobytesPerSecond));
  return choice;
}

void ApplyCompressionChoice(const CompressionChoice& choice, MovieCompression& c) {
  c.handler = choice.uncompressed ? kUncompressedCode : kMotionJpegCode;
  c.quality = static_cast<std::uint32_t>(std::clamp(choice.quality, 0, 100)) * 100;
  const int every = std::clamp(choice.key_frame_every, 0, kMaxKeyFrameEvery);
  const int rate = std::clamp(choice.kilobytes_per_second, 0, kMaxKilobytesPerSecond);
  // An interval or rate not asked for keeps its stored number, as the flags alone say it is off.
  if (every > 0) c.key_frame_every = static_cast<std::uint32_t>(every);
  if (rate > 0) c.bytes_per_second = static_cast<std::uint32_t>(rate) * 1024;
  c.flags = (c.flags & ~(kCompressionKeyFrames | kCompressionDataRate)) | kCompressionValid |
            (every > 0 ? kCompressionKeyFrames : 0) | (rate > 0 ? kCompressionDataRate : 0);
}

std::uint32_t MovieDataRate(const MovieCompression& c) {
  return (c.flags & kCompressionDataRate) && c.handler != kUncompressedCode ? c.bytes_per_second : 0;
}

bool TimeStepRateForDuration(int steps, double duration, double& rate) {
  if (steps <= 0 || !(duration >= kMinMovieSeconds && duration <= kMaxMovieSeconds)) return false;
  rate = steps / duration;
  return true;
}

std::string CheckAviFields(const AviFileFields& f) {
  const bool checked = f.kind != MovieKind::kTimeSteps || f.duration_typed;
  if (checked && !(f.duration >= kMinMovieSeconds && f.duration <= kMaxMovieSeconds))
    return AviRangeMessage(kMinMovieSeconds, kMaxMovieSeconds);
  if (f.kind == MovieKind::kStreamlines && f.options.auto_settings == 0 &&
      !(f.frame_rate >= kMinStreamlineRate && f.frame_rate <= kMaxStreamlineRate))
    return AviRangeMessage(kMinStreamlineRate, kMaxStreamlineRate);
  // The writer's own bound on a rate (a time-step movie's follows its duration).
  if (!(f.frame_rate > 0 && f.frame_rate <= 1000)) return AviRangeMessage(0.001, 1000);
  return {};
}

void StoreAviFields(const AviFileFields& f, AviExportOptions& stored) {
  AviExportOptions copy = f.options;
  if (f.kind == MovieKind::kStreamlines) copy.frame_rate = f.frame_rate;
  if (f.kind == MovieKind::kTimeSteps) copy.time_step_frame_rate = f.frame_rate;
  stored = copy;
}

int AviFrameCount(const AviFileFields& f) {
  if (!(f.duration > 0) || !(f.frame_rate > 0)) return 0;
  return std::max(1, static_cast<int>(std::lround(f.duration * f.frame_rate)));
}

CAviFileDlg::CAviFileDlg(wxWindow* parent, AviFileFields fields, const common::CUnitsTable& units, bool transient,
                         std::function<void(const std::string&)> tell)
    : wxDialog(parent, wxID_ANY, "AVI File Settings"), fields_(std::move(fields)), units_(units), tell_(std::move(tell)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  const wxString unit = wxString::FromUTF8(units_.Category(kDurationCategory).CurrentUnit().name.c_str());
  auto* duration_row = new wxBoxSizer(wxHORIZONTAL);
  duration_row->Add(new wxStaticText(this, kAviDurationLabel, wxString::Format("Duration (%s)", unit)), 0,
                    wxALIGN_CENTRE_VERTICAL | wxRIGHT, 6);
  duration_row->Add(new wxTextCtrl(this, kAviDuration), 1);
  top->Add(duration_row, 0, wxEXPAND | wxALL, 6);
  top->Add(new wxCheckBox(this, kAviDisplayScale, "Display Scale"), 0, wxLEFT | wxRIGHT, 6);
  top->Add(new wxCheckBox(this, kAviTimeStamp, "Time stamp"), 0, wxALL, 6);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this);
  group->Add(new wxCheckBox(this, kAviAuto, "&Auto"), 0, wxALL, 4);
  auto* rate_row = new wxBoxSizer(wxHORIZONTAL);
  rate_row->Add(new wxStaticText(this, wxID_ANY, "Frames per second"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 6);
  rate_row->Add(new wxTextCtrl(this, kAviFrameRate), 1);
  group->Add(rate_row, 0, wxEXPAND | wxALL, 4);
  group->Add(new wxButton(this, kAviCompression, "Compression..."), 0, wxALL, 4);
  top->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
  SetSizerAndFit(top);
  // The duration of a sweep follows its positions; a time stamp needs frames to tell apart.
  FindWindow(kAviDuration)->Enable(fields_.kind != MovieKind::kSectionSweep);
  FindWindow(kAviTimeStamp)->Enable(transient);
  ShowControls();
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnAuto(); }, kAviAuto);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseCompression(); }, kAviCompression);
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnDurationTyped(); }, kAviDuration);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (Accept()) EndModal(wxID_OK);
  }, wxID_OK);
}

void CAviFileDlg::ShowControls() {
  auto* duration = static_cast<wxTextCtrl*>(FindWindow(kAviDuration));
  duration->ChangeValue(AviNumber(RoundAviTo5(units_.FromSICurrent(kDurationCategory, fields_.duration, false))));
  static_cast<wxTextCtrl*>(FindWindow(kAviFrameRate))->ChangeValue(AviNumber(fields_.frame_rate));
  static_cast<wxCheckBox*>(FindWindow(kAviDisplayScale))->SetValue(fields_.options.display_scale != 0);
  static_cast<wxCheckBox*>(FindWindow(kAviTimeStamp))->SetValue(fields_.options.time_stamp != 0);
  const bool automatic = fields_.options.auto_settings != 0;
  static_cast<wxCheckBox*>(FindWindow(kAviAuto))->SetValue(automatic);
  FindWindow(kAviFrameRate)->Enable(fields_.kind == MovieKind::kStreamlines && !automatic);
  FindWindow(kAviCompression)->Enable(!automatic);
}

bool CAviFileDlg::ReadControls() {
  double shown = 0;
  if (!ReadAviNumber(FindWindow(kAviDuration), shown)) return false;
  // The shown text is rounded: an untouched field keeps the duration it showed.
  if (fields_.kind != MovieKind::kTimeSteps || fields_.duration_typed)
    fields_.duration = units_.ToSICurrent(kDurationCategory, shown, false);
  if (fields_.kind == MovieKind::kStreamlines && !ReadAviNumber(FindWindow(kAviFrameRate), fields_.frame_rate)) return false;
  fields_.options.display_scale = static_cast<wxCheckBox*>(FindWindow(kAviDisplayScale))->GetValue() ? 1 : 0;
  fields_.options.time_stamp = static_cast<wxCheckBox*>(FindWindow(kAviTimeStamp))->GetValue() ? 1 : 0;
  return true;
}

bool CAviFileDlg::Accept() {
  std::string problem = ReadControls() ? CheckAviFields(fields_) : std::string("Please enter a number.");
  if (!problem.empty()) {
    if (tell_) tell_(problem);
    return false;
  }
  return true;
}

void CAviFileDlg::OnAuto() {
  ReadControls();
  if (static_cast<wxCheckBox*>(FindWindow(kAviAuto))->GetValue())
    ApplyAutoSettings(fields_);
  else
    fields_.options.auto_settings = 0;
  ShowControls();
}

void CAviFileDlg::OnDurationTyped() {
  if (fields_.kind != MovieKind::kTimeSteps) return;
  double shown = 0, rate = 0;
  if (!ReadAviNumber(FindWindow(kAviDuration), shown)) return;
  fields_.duration_typed = true;
  if (!TimeStepRateForDuration(fields_.time_steps, units_.ToSICurrent(kDurationCategory, shown, false), rate)) return;
  fields_.duration = units_.ToSICurrent(kDurationCategory, shown, false);
  fields_.frame_rate = rate;
  static_cast<wxTextCtrl*>(FindWindow(kAviFrameRate))->ChangeValue(AviNumber(rate));
}

void CAviFileDlg::ChooseCompression() {
  const CompressionChoice shown = CompressionChoiceOf(fields_.options.compression);
  wxDialog dialog(this, wxID_ANY, "Video Compression");
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* coding = new wxChoice(&dialog, kCodingList);
  coding->Append("Motion JPEG");
  coding->Append("Full Frames (Uncompressed)");
  coding->SetSelection(shown.uncompressed ? 1 : 0);
  top->Add(coding, 0, wxEXPAND | wxALL, 6);
  auto* rows = new wxFlexGridSizer(2, 6, 6);
  const auto spin = [&](int id, int lo, int hi, int value) {
    return new wxSpinCtrl(&dialog, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, lo, hi, value);
  };
  rows->Add(new wxStaticText(&dialog, wxID_ANY, "Compression Quality:"), 0, wxALIGN_CENTRE_VERTICAL);
  auto* quality = spin(kQualityField, 0, 100, shown.quality);
  rows->Add(quality, 1, wxEXPAND);
  // Both codings code every frame whole, so every frame is a key frame whatever the interval.
  auto* key_on = new wxCheckBox(&dialog, kKeyFrameSwitch, "Key Frame Every (frames):");
  key_on->SetValue(shown.key_frame_every > 0);
  rows->Add(key_on, 0, wxALIGN_CENTRE_VERTICAL);
  auto* key_every =
      spin(kKeyFrameField, 1, kMaxKeyFrameEvery,
           shown.key_frame_every > 0 ? shown.key_frame_every
                                     : static_cast<int>(std::clamp<std::uint32_t>(
                                           fields_.options.compression.key_frame_every, 1, kMaxKeyFrameEvery)));
  rows->Add(key_every, 1, wxEXPAND);
  auto* rate_on = new wxCheckBox(&dialog, kDataRateSwitch, "Data Rate (KB/sec):");
  rate_on->SetValue(shown.kilobytes_per_second > 0);
  rows->Add(rate_on, 0, wxALIGN_CENTRE_VERTICAL);
  auto* rate = spin(kDataRateField, 1, kMaxKilobytesPerSecond,
                    shown.kilobytes_per_second > 0 ? shown.kilobytes_per_second : 1000);
  rows->Add(rate, 1, wxEXPAND);
  top->Add(rows, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  top->Add(dialog.CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
  dialog.SetSizerAndFit(top);
  // Full frames have neither a quality nor a rate to keep to.
  const auto enable = [=] {
    const bool jpeg = coding->GetSelection() != 1;
    quality->Enable(jpeg);
    rate_on->Enable(jpeg);
    rate->Enable(jpeg && rate_on->GetValue());
    key_every->Enable(key_on->GetValue());
  };
  enable();
  coding->Bind(wxEVT_CHOICE, [=](wxCommandEvent&) { enable(); });
  key_on->Bind(wxEVT_CHECKBOX, [=](wxCommandEvent&) { enable(); });
  rate_on->Bind(wxEVT_CHECKBOX, [=](wxCommandEvent&) { enable(); });
  if (on_compression_dialog) on_compression_dialog(dialog);
  if (dialog.ShowModal() != wxID_OK) return;
  CompressionChoice chosen;
  chosen.uncompressed = coding->GetSelection() == 1;
  chosen.quality = quality->GetValue();
  chosen.key_frame_every = key_on->GetValue() ? key_every->GetValue() : 0;
  chosen.kilobytes_per_second = rate_on->GetValue() && !chosen.uncompressed ? rate->GetValue() : 0;
  ApplyCompressionChoice(chosen, fields_.options.compression);
}

bool RunAviFileDialog(wxWindow* parent, AviExportOptions& stored, MovieKind kind, const MovieFacts& facts,
                      const common::CUnitsTable& units, bool transient, const std::function<void(const std::string&)>& tell,
                      const std::function<void(CAviFileDlg&)>& hook, AviFileFields& fields) {
  CAviFileDlg dialog(parent, AviFieldsFor(stored, kind, facts), units, transient, tell);
  if (hook) hook(dialog);
  if (dialog.ShowModal() != wxID_OK) return false;
  fields = dialog.fields();
  StoreAviFields(fields, stored);
  return true;
}

}  // namespace viewer::shell
