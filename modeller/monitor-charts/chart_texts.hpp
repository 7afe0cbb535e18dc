// The convergence monitor's own texts, named once.
#pragma once

#include <cstdio>
#include <string>

namespace modeller {

// One number through a printf format ("%2.2e", "%.6g", ...).
inline std::string FormatNumber(const char* format, double v) {
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

inline constexpr const char* kCrLf = "\r\n";
inline constexpr const char* kMonitorTitle = "Convergence Monitor";
inline constexpr const char* kMonitorResidualsCaption = "Residuals";
inline constexpr const char* kMonitorIterationsCaption = "Iterations";
inline constexpr const char* kMonitorRestartCaption = "Restart number";
inline constexpr const char* kMonitorIterationNumberCaption = "Iteration number";
inline constexpr const char* kMonitorSecondsCaption = "Seconds per iteration";
inline constexpr const char* kMonitorTimeStepCaption = "Time step number";
inline constexpr const char* kMonitorModelTimeCaption = "Current model time (%s)";
inline constexpr const char* kMonitorVariablesCaption = "Variables";
inline constexpr const char* kMonitorInitialisingCaption = "Initializing: %.1f%%";
inline constexpr const char* kMonitorConvergenceEntry = "Convergence";
inline constexpr const char* kMonitorCopiedMessage =
    "Convergence Monitor data has been copied to Clipboard.To paste the data, open the desired application and press "
    "the Paste button, Ctrl-V, or Shift-Insert.";
// The copied columns, in curve slot order: pressure, X, Y, Z velocity, temperature.
inline constexpr const char* kSteadyCopyCaptions[5] = {"pressure", "X velocity", "Y velocity", "Z velocity",
                                                       "temperature"};

}  // namespace modeller
