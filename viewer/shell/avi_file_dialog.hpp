// "AVI File Settings": before a movie is written, its duration and frame rate, whether the colour
// scale and a time stamp are drawn, and the coding ("&Auto": the kind's default rate and coding;
// "Compression..." our own small dialog of coding, quality, key frames and data rate). The rules are plain
// functions, the dialog only shows them.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>

#include "shell/settings_records.hpp"

namespace common {
class CUnitsTable;
}

namespace viewer::shell {

enum class MovieKind { kStreamlines = 0, kTimeSteps = 1, kSectionSweep = 2 };

// What the document gives the dialog to open with.
struct MovieFacts {
  double streamline_seconds = 1;  // the film a particle takes along the longest line
  int time_steps = 0;
  double sweep_rate = 1;
  int sweep_count = 0;
};

struct AviFileFields {
  MovieKind kind = MovieKind::kStreamlines;
  double duration = 1;    // s
  double frame_rate = 15;  // frames a second
  int time_steps = 0;      // of a time-step movie
  // A time-step movie's duration follows the rate it opens with (the transient bar's, which may
  // play three steps in less than 0.1 s); only a duration the user typed is held to its range.
  bool duration_typed = false;
  AviExportOptions options;  // the dialog's copy
};

inline constexpr double kMinMovieSeconds = 0.1, kMaxMovieSeconds = 1000;
inline constexpr double kMinStreamlineRate = 1, kMaxStreamlineRate = 100;

// A time-step movie opens at half a frame a second: two seconds a step.
inline constexpr double kTimeStepMovieRate = 0.5;

// The fields for the kind: the streamlines' film at their stored rate; the time steps at half a
// frame a second, lasting two seconds a step; the sweep at the document's rate, lasting its
// positions / rate. Auto then resets as "&Auto" does.
AviFileFields AviFieldsFor(const AviExportOptions& stored, MovieKind kind, const MovieFacts& facts);
// "&Auto" switched on: the kind's default rate (15 for streamlines, 1 for time steps) and the
// default coding; a sweep keeps both. The streamlines' shown rate becomes the default.
void ApplyAutoSettings(AviFileFields& fields);
// A new duration of a time-step movie: the rate that plays the steps in it (none outside 0.1 ..
// 1000 s or without steps).
bool TimeStepRateForDuration(int steps, double duration, double& rate);
// Empty when OK may close the dialog, else the message (the range check of the field).
std::string CheckAviFields(const AviFileFields& fields);
// OK: the streamlines' rate, or the time steps', into the copy; the copy into `stored`.
void StoreAviFields(const AviFileFields& fields, AviExportOptions& stored);
// The frames a movie of the fields takes: duration x rate for streamlines (at least 1).
int AviFrameCount(const AviFileFields& fields);

// "Compression...": the coding, the quality (0..100), a key frame at least every n frames and a
// data rate in KB a second, each 0 when not asked for.
struct CompressionChoice {
  bool uncompressed = false;
  int quality = 75;
  int key_frame_every = 0;
  int kilobytes_per_second = 0;
  bool operator==(const CompressionChoice&) const = default;
};
inline constexpr int kMaxKeyFrameEvery = 1000, kMaxKilobytesPerSecond = 1000000;
CompressionChoice CompressionChoiceOf(const MovieCompression& c);
// The choice into the record (ranges clamped); a stored code the writer lacks becomes Motion JPEG.
void ApplyCompressionChoice(const CompressionChoice& choice, MovieCompression& c);
// The data rate the writer keeps to, bytes a second (0: none).
std::uint32_t MovieDataRate(const MovieCompression& c);

// The codings our writer has, by the stored four-character code.
inline constexpr std::uint32_t kMotionJpegCode = 'M' | 'J' << 8 | 'P' << 16 | 'G' << 24;
inline constexpr std::uint32_t kUncompressedCode = 'D' | 'I' << 8 | 'B' << 16 | ' ' << 24;

inline constexpr int kAviDuration = 1032, kAviDisplayScale = 1034, kAviTimeStamp = 1418, kAviAuto = 1035;
inline constexpr int kAviFrameRate = 1033, kAviCompression = 1031, kAviDurationLabel = 1364;
// The controls of the "Video Compression" dialog.
inline constexpr int kCodingList = 1601, kQualityField = 1602, kKeyFrameSwitch = 1603, kKeyFrameField = 1604,
                     kDataRateSwitch = 1605, kDataRateField = 1606;

class CAviFileDlg : public wxDialog {
 public:
  CAviFileDlg(wxWindow* parent, AviFileFields fields, const common::CUnitsTable& units, bool transient,
              std::function<void(const std::string&)> tell);
  const AviFileFields& fields() const { return fields_; }
  // OK: false (the dialog stays, the user told) when a field is out of its range.
  bool Accept();
  void OnAuto();
  void OnDurationTyped();
  // "Compression...": coding, quality, key frames and data rate, shown by a hook in tests.
  void ChooseCompression();
  std::function<void(wxDialog&)> on_compression_dialog;

 private:
  bool ReadControls();
  void ShowControls();
  AviFileFields fields_;
  const common::CUnitsTable& units_;
  std::function<void(const std::string&)> tell_;
};

// The dialog for the kind, the fields it ends with in `fields`; false on Cancel. `hook` sees
// the dialog before it shows (tests).
bool RunAviFileDialog(wxWindow* parent, AviExportOptions& stored, MovieKind kind, const MovieFacts& facts,
                      const common::CUnitsTable& units, bool transient, const std::function<void(const std::string&)>& tell,
                      const std::function<void(CAviFileDlg&)>& hook, AviFileFields& fields);

}  // namespace viewer::shell
