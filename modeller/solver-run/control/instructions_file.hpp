// The solver-instructions file "stop.dat": three one-character logicals ('T' or 'F'): stop after
// this iteration, write the result file now, solve the heat equation. The solver reads it once
// and deletes it; it loses a short line's missing flags, so every file has all three.
#pragma once

#include <string>

namespace modeller {

struct Instructions {
  bool stop = false;
  bool saveNow = false;
  bool heat = false;
};

std::string InstructionsText(const Instructions& i);
inline Instructions StopRequest(bool heat) { return {true, false, heat}; }
inline Instructions SaveNowRequest(bool heat) { return {false, true, heat}; }
inline Instructions HeatRequest(bool heat) { return {false, false, heat}; }

// Written beside as "<path>.tmp" and renamed, so the solver never reads a half-written file.
bool WriteInstructionsFile(const std::string& path, const Instructions& i);

}  // namespace modeller
