// The front end of the Gerber parser: commands split from the lines and handed down a fixed chain
// of handlers, each accepting one command form.
#include "modeller/imports/board-drawing/gerber_parser.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <regex>

#include "modeller/imports/board-drawing/gerber_geometry.hpp"
#include "common/text/text_helpers.hpp"

namespace Gerber {

using ClipperLib::IntPoint;

namespace {

bool Whole(const std::string& command, const std::regex& pattern, std::smatch& m) {
  return std::regex_match(command, m, pattern);
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A run of digits as a 32-bit count or number; more ends the parse.
std::int32_t Number(const std::string& digits) {
  if (digits.size() > 10) throw TextError("Value out of range!");
  const long long v = std::stoll(digits);
  if (v > 2147483647LL) throw TextError("Value out of range!");
  return static_cast<std::int32_t>(v);
}

void Flush(std::string& pending, int state, std::vector<std::string>& commands) {
  if (state == 0) {
    std::string text;
    for (char c : pending)
      if (c != '%') text.push_back(c);
    for (const std::string& piece : common::SplitAt(text, '*'))
      if (!piece.empty()) commands.push_back("%" + piece + "*%");
  } else if (state == 1) {
    if (!EndsWith(pending, "%")) pending += "%";
    if (!EndsWith(pending, "*%")) pending.insert(pending.size() - 1, "*");
    commands.push_back(pending);
  }
  pending.clear();
}

// A block's sequence number ("N12X100Y200D01*", from files whose format gives "N2") is no part
// of its command; a block of a number alone is none.
std::string WithoutSequenceNumber(const std::string& c) {
  if (c.size() < 2 || c[0] != 'N' || c[1] < '0' || c[1] > '9') return c;
  std::size_t n = 1;
  while (n < c.size() && c[n] >= '0' && c[n] <= '9') ++n;
  const std::string rest = c.substr(n);
  return rest == "*" ? std::string() : rest;
}

}  // namespace

std::vector<std::string> Parser::SplitCommands(const std::vector<std::string>& lines) {
  std::vector<std::string> commands;
  std::string pending;
  int state = 2;  // 0 in an extended command, 1 in an aperture macro, 2 outside
  for (const std::string& raw : lines) {
    const std::string line = common::Trimmed(raw);
    if (line.empty() || line == "*") continue;
    if (line.size() > 1 && line.front() == '%' && line.back() == '%') {
      Flush(pending, state, commands);
      std::string whole = line;
      Flush(whole, StartsWith(line, "%AM") ? 1 : 0, commands);
      state = 2;
    } else if (StartsWith(line, "%AM")) {
      Flush(pending, state, commands);
      state = 1;
      pending = line;
    } else if (line.front() == '%') {
      Flush(pending, state, commands);
      state = 0;
      pending = line;
    } else if (state == 0 || state == 1) {
      pending += line;
      if (EndsWith(pending, "%")) {
        if (state == 0) {
          Flush(pending, 0, commands);
        } else {
          commands.push_back(pending);
          pending.clear();
        }
        state = 2;
      }
    } else if (line.back() == '*') {
      const std::vector<std::string> pieces = common::SplitAt(line, '*');
      if (pieces.size() == 1) {
        commands.push_back(line);
      } else {
        for (const std::string& piece : pieces)
          if (!piece.empty()) commands.push_back(piece + "*");
      }
    }
  }
  return commands;
}

std::vector<Polygon> Parser::ParseFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return {};
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
  return ParseLines(lines);
}

std::vector<Polygon> Parser::ParseLines(const std::vector<std::string>& lines) {
  static const std::regex format(R"(FS([L|T]?)([A|I]?)(?:[NGDM]\d)*X(\d)(\d)Y(\d)(\d)\*)");
  failure_.clear();
  bool recognised = false;
  for (const std::string& line : lines)
    if (line.find("FS") != std::string::npos && std::regex_search(line, format)) {
      recognised = true;
      break;
    }
  if (!recognised) {
    std::cout << "Incorrect file format!\n";
    failure_ = "Incorrect file format!";
    return {};
  }
  ResetForFile();
  counter_ = 0;
  const std::vector<std::string> commands = SplitCommands(lines);
  if (commands.empty()) return {};
  std::vector<Polygon> result;
  try {
    for (const std::string& command : commands) {
      ++counter_;
      const std::string c = WithoutSequenceNumber(command);
      if (c.empty()) continue;
      // Patterns are matched by recursion per character: a longer command is no drawing's.
      if (c.size() > kMaxCommand && !StartsWith(c, "%AM"))
        throw TextError("Command " + std::to_string(counter_) + " is longer than " + std::to_string(kMaxCommand) +
                        " characters!");
      const bool taken = HandleGCode(c) || HandleDCode(c) || HandleStepRepeat(c) || HandleApertureBlock(c) ||
                         HandleAttribute(c) || HandleImagePolarity(c) || HandleMacroDefinition(c) ||
                         HandleApertureDefinition(c) || HandleLoadCommand(c) || HandleFormat(c) || HandleUnits(c) ||
                         HandleMCode(c) || HandleLinear(c) || HandleCircular(c);
      if (!taken) std::cout << "\"Line ignored (" << counter_ << "): '" << c << "'\"\n";
    }
    if (!objects_.empty()) result = ExtractPolygons(MergeShapes(objects_));
  } catch (const TextError& e) {
    std::cout << "exeption Q:" << e.what();
    failure_ = e.what();
    result.clear();
  } catch (const std::exception&) {
    const std::string reason = std::strerror(errno);
    std::cout << "exeption S: " << reason;
    failure_ = reason;
    result.clear();
  }
  macros_.clear();
  path_.clear();
  return result;
}

bool Parser::HandleGCode(const std::string& c) {
  static const std::regex code(R"(^G([0]?[0-9]{2})\*$)");
  static const std::regex comment(R"(^G0?4(.*)$)");
  std::smatch m;
  if (Whole(c, code, m)) {
    const int g = std::stoi(m[1].str());
    switch (g) {
      case 1: case 2: case 3: state_.interpolation = g; break;
      case 4: break;
      case 36: FlushPath(); state_.regionMode = 1; state_.lastD = 2; break;
      case 37: FlushPath(); state_.regionMode = 0; break;
      case 70: format_.units = 0; break;
      case 71: format_.units = 1; break;
      case 74: state_.quadrantMode = 1; break;
      case 75: state_.quadrantMode = 2; break;
      case 90: format_.notation = 0; break;
      case 91: format_.notation = 1; break;
      default: std::cout << "Erroror or deprecated G-code " << m[1].str(); return true;
    }
    state_.lastG = g;
    return true;
  }
  if (StartsWith(c, "G") && Whole(c, comment, m)) {
    state_.lastG = 4;
    return true;
  }
  return false;
}

bool Parser::HandleDCode(const std::string& c) {
  static const std::regex operation(R"(^D0?([123])\*$)");
  static const std::regex select(R"(^(?:G54)?D(\d+)\*$)");
  std::smatch m;
  if (Whole(c, operation, m)) {
    const int d = m[1].str()[0] - '0';
    if (d == 1) {
      state_.lastD = 1;
    } else {
      FlushPath();
      state_.lastD = d;
      if (d == 3) Flash();
    }
    return true;
  }
  if (Whole(c, select, m)) {
    FlushPath();
    state_.aperture = Number(m[1].str());
    state_.lastD = 2;
    state_.lastG = 54;
    return true;
  }
  return false;
}

bool Parser::HandleStepRepeat(const std::string& c) {
  static const std::regex open(R"(^%SRX(\d+)Y(\d+)I([+-]?\d*\.?\d*)J([+-]?\d*\.?\d*)\*%$)");
  std::smatch m;
  const bool inBlock = !contexts_.empty() && contexts_.back().kind == Context::kStepRepeat;
  if (Whole(c, open, m)) {
    if (inBlock) CloseStepRepeat();
    stepRepeat_.Reset();
    stepRepeat_.xRepeat = Number(m[1].str());
    stepRepeat_.yRepeat = Number(m[2].str());
    const double unit = (format_.units == 0 ? 25.4 : 1.0) * 100000.0;
    stepRepeat_.iStep = ReadDecimal(m[3].str()) * unit;
    stepRepeat_.jStep = ReadDecimal(m[4].str()) * unit;
    if (!std::isfinite(stepRepeat_.iStep) || !std::isfinite(stepRepeat_.jStep)) throw TextError("Value out of range!");
    if (stepRepeat_.xRepeat > 1 || stepRepeat_.yRepeat > 1) contexts_.push_back({Context::kStepRepeat, 0});
    return true;
  }
  if (c == "%SR*%") {
    if (inBlock) CloseStepRepeat();
    return true;
  }
  return false;
}

bool Parser::HandleApertureBlock(const std::string& c) {
  static const std::regex open(R"(^%ABD(\d+)\*%$)");
  std::smatch m;
  if (Whole(c, open, m)) {
    const std::int32_t number = Number(m[1].str());
    contexts_.push_back({Context::kBlock, number});
    if (!apertures_.count(number)) apertures_[number] = std::make_unique<ApBlock>(format_);
    return true;
  }
  if (c == "%AB*%") {
    FlushPath();
    if (contexts_.size() > 1) contexts_.pop_back();  // the image stays at the bottom
    return true;
  }
  return false;
}

bool Parser::HandleAttribute(const std::string& c) {
  static const std::regex attribute(R"(^%T(F|A|O|D)(.*)\*%$)");
  std::smatch m;
  return StartsWith(c, "%T") && Whole(c, attribute, m);
}

bool Parser::HandleImagePolarity(const std::string& c) {
  if (c == "%IPPOS*%" || c == "%IPNEG*%") {
    state_.polarity = c == "%IPNEG*%" ? 1 : 0;
    return true;
  }
  return false;
}

// "%AM" name "*" body "%": matched by hand, as a macro may be far longer than other commands.
bool Parser::HandleMacroDefinition(const std::string& c) {
  if (!StartsWith(c, "%AM") || c.back() != '%') return false;
  const std::size_t star = c.find('*', 3);
  if (star == std::string::npos || star == 3) return false;
  const std::string name = c.substr(3, star - 3);
  const std::string body = c.substr(star + 1, c.size() - star - 2);
  if (body.empty() || body.find('%') != std::string::npos) return false;
  macros_[name] = body;
  return true;
}

bool Parser::HandleApertureDefinition(const std::string& c) {
  static const std::regex define(R"(^%ADD(\d+)([a-zA-Z_$.][a-zA-Z0-9_$.-]*)(?:,(.*))?\*%$)");
  std::smatch m;
  if (!StartsWith(c, "%ADD") || !Whole(c, define, m)) return false;
  apertures_[Number(m[1].str())] = CreateAperture(m[2].str(), m[3].str(), m[3].matched, format_, macros_);
  return true;
}

bool Parser::HandleLoadCommand(const std::string& c) {
  static const std::regex load(R"(^%L([PMRS])(.+)\*%$)");
  std::smatch m;
  if (!StartsWith(c, "%L") || !Whole(c, load, m)) return false;
  const std::string value = m[2].str();
  switch (m[1].str()[0]) {
    case 'P':
      FlushPath();
      if (value == "D")
        state_.polarity = 0;
      else if (value == "C")
        state_.polarity = 1;
      else
        throw TextError("Polarity error!");
      break;
    case 'M': {
      const char* kinds[] = {"N", "X", "Y", "XY"};
      state_.mirroring = -1;
      for (int i = 0; i < 4; ++i)
        if (value == kinds[i]) state_.mirroring = i;
      break;
    }
    case 'R': state_.rotation = ReadDecimal(value); break;
    default: state_.scale = ReadDecimal(value); break;
  }
  return true;
}

bool Parser::HandleFormat(const std::string& c) {
  // Older writers put sequence-number and code digit counts before the axes ("%FSLAN2X24Y24*%");
  // they say nothing about coordinates.
  static const std::regex fs(R"(^%FS([LT]?)([AI]?)(?:[NGDM]\d)*X(\d)(\d)Y(\d)(\d)\*%$)");
  std::smatch m;
  if (!StartsWith(c, "%FS") || !Whole(c, fs, m)) return false;
  if (m[1].str() == "L") format_.zeroOmission = 0;
  if (m[1].str() == "T") format_.zeroOmission = 1;
  if (m[2].str() == "A") format_.notation = 0;
  if (m[2].str() == "I") format_.notation = 1;
  int digits[4];
  for (int i = 0; i < 4; ++i) digits[i] = m[3 + i].str()[0] - '0';
  for (int d : digits)
    if (d > 7) throw TextError("Modifiers '" + c + "' XY is out of bounds [0:7]");
  format_.xIntegerDigits = digits[0], format_.xDecimalDigits = digits[1];
  format_.yIntegerDigits = digits[2], format_.yDecimalDigits = digits[3];
  return true;
}

bool Parser::HandleUnits(const std::string& c) {
  if (c == "%MOIN*%" || c == "%MOMM*%") {
    format_.units = c == "%MOIN*%" ? 0 : 1;
    return true;
  }
  return false;
}

bool Parser::HandleMCode(const std::string& c) {
  static const std::regex end(R"(^M[0]?[0123]\*)");
  static const std::regex moveEnd(R"(^D0?2M0?[02]\*)");
  if (!std::regex_search(c, end) && !std::regex_search(c, moveEnd)) return false;
  FlushPath();  // nothing stops: what follows is still read
  return true;
}

bool Parser::HandleLinear(const std::string& c) {
  static const std::regex linear(R"(^(?:G0?1)?(?:X[+-]?\d+)?(?:Y[+-]?\d+)?[XY]*[^DIJ]*(?:D0?([123]))?\*$)");
  std::smatch m;
  if (!Whole(c, linear, m)) return false;
  ReadCoordinates(c);
  const int d = m[1].matched ? m[1].str()[0] - '0' : state_.lastD;
  if (d == 1) {
    state_.lastD = 1;
    path_.push_back(state_.currentPoint);
  } else if (d == 2) {
    FlushPath();
    state_.lastD = 2;
  } else if (d == 3) {
    FlushPath();
    state_.lastD = 3;
    Flash();
  }
  return true;
}

bool Parser::HandleCircular(const std::string& c) {
  // Each digit run is taken whole ((?!\d)): the pattern as first written could split a run in
  // exponentially many ways before failing.
  static const std::regex circular(
      R"(^(?:G0?([23]))?[X]?([\+-]?\d+(?!\d))*[Y]?([\+-]?\d+(?!\d))*[I]?([\+-]?\d+(?!\d))*[J]?([\+-]?\d+(?!\d))*[^D]*(?:D0?([12]))?\*$)");
  const bool prefixed = StartsWith(c, "G02") || StartsWith(c, "G2") || StartsWith(c, "G03") || StartsWith(c, "G3");
  if (!prefixed && state_.lastG != 2 && state_.lastG != 3) return false;
  std::smatch m;
  if (!Whole(c, circular, m)) return false;
  if (!m[1].matched && state_.lastG != 2 && state_.lastG != 3) return false;
  IntPoint end = state_.currentPoint;
  ClipperLib::cInt value = 0, i = 0, j = 0;
  if (m[2].matched && ConvertCoordinate(m[2].str(), format_.xIntegerDigits, format_.xDecimalDigits, value)) end.X = value;
  if (m[3].matched && ConvertCoordinate(m[3].str(), format_.yIntegerDigits, format_.yDecimalDigits, value)) end.Y = value;
  if (m[4].matched) ConvertCoordinate(m[4].str(), format_.xIntegerDigits, format_.xDecimalDigits, i);
  if (m[5].matched) ConvertCoordinate(m[5].str(), format_.yIntegerDigits, format_.yDecimalDigits, j);
  if (m[1].matched) state_.interpolation = state_.lastG = m[1].str()[0] - '0';
  if (state_.quadrantMode == 0) {
    std::cout << "Found arc without preceding quadrant mode G74 or G75. (" << counter_ << ")" << c;
    return true;
  }
  if (m[6].matched) state_.lastD = m[6].str()[0] - '0';
  if (state_.lastD == 2) {
    state_.lastD = 1;
    FlushPath();
    state_.currentPoint = end;
  } else if (state_.lastD == 3) {
    state_.currentPoint = end;
    std::cout << "Trying to flash within arc. (" << counter_ << ")";
  } else {
    AddArc(end, i, j, c);
  }
  return true;
}

void Parser::ReadCoordinates(const std::string& c) {
  static const std::regex coordinates(R"((?:G[01]{1,2})?(?:X([+-]?\d*\.?\d+))?(?:Y([+-]?\d*\.?\d+))?)");
  std::smatch m;
  if (!std::regex_search(c, m, coordinates, std::regex_constants::match_continuous)) return;
  ClipperLib::cInt v = 0;
  auto apply = [&](ClipperLib::cInt& coordinate) {
    coordinate = format_.notation == 0 ? v : Trunc(static_cast<double>(coordinate + v));
  };
  if (m[1].matched && ConvertCoordinate(m[1].str(), format_.xIntegerDigits, format_.xDecimalDigits, v))
    apply(state_.currentPoint.X);
  if (m[2].matched && ConvertCoordinate(m[2].str(), format_.yIntegerDigits, format_.yDecimalDigits, v))
    apply(state_.currentPoint.Y);
}

bool Parser::ConvertCoordinate(std::string text, int n, int d, ClipperLib::cInt& value) const {
  if (text.empty()) return false;
  if (n == 0) n = format_.xIntegerDigits;
  if (d == 0) d = format_.xDecimalDigits;
  double sign = 1;
  if (text[0] == '+') text.erase(0, 1);
  if (!text.empty() && text[0] == '-') {
    text.erase(0, 1);
    sign = -1;
  }
  const double unit = (format_.units == 0 ? 25.4 : 1.0) * 100000.0;
  if (text.find('.') != std::string::npos) {
    // A decimal point says where the unit is: read as written.
    value = Trunc(ReadDecimal(text) * unit * sign);
    return true;
  }
  while (text.size() < static_cast<std::size_t>(n + d)) {
    if (format_.zeroOmission == 0)
      text.insert(0, 1, '0');
    else
      text.push_back('0');
  }
  value = Trunc(ReadDecimal(text) * unit * std::pow(10.0, -d) * sign);
  return true;
}

}  // namespace Gerber
