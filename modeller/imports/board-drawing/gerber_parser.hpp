// Our reader of RS-274X (extended Gerber) files: the file is split into commands, each command
// goes through a fixed chain of handlers that change the format and graphics state and draw
// through the image builder; the result is the image's polygons with holes (1e-5 mm). Its
// diagnostics go to the standard output; why a parse ended early is kept for the import.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modeller/imports/board-drawing/drawing_store.hpp"
#include "modeller/imports/board-drawing/gerber_apertures.hpp"
#include "modeller/imports/board-drawing/gerber_state.hpp"

namespace Gerber {

class Parser {
 public:
  // Longer ones are no drawing's; the patterns match by recursion per character and a command
  // of 8192 exhausts the stack of a sanitizer build.
  static constexpr std::size_t kMaxCommand = 4096;
  static constexpr std::size_t kMaxRepeatedObjects = 1000000;  // step-and-repeat copies in all

  Parser() { state_.format = &format_; }
  std::vector<Polygon> ParseFile(const std::string& path);
  std::vector<Polygon> ParseLines(const std::vector<std::string>& lines);
  static std::vector<std::string> SplitCommands(const std::vector<std::string>& lines);
  // Why the last parse ended before its end (the text reported after "exeption"); empty when it
  // ran through.
  const std::string& Failure() const { return failure_; }
  const CoordFormat& Format() const { return format_; }
  const GraphicsState& State() const { return state_; }

 private:
  bool HandleGCode(const std::string& c);
  bool HandleDCode(const std::string& c);
  bool HandleStepRepeat(const std::string& c);
  bool HandleApertureBlock(const std::string& c);
  bool HandleAttribute(const std::string& c);
  bool HandleImagePolarity(const std::string& c);
  bool HandleMacroDefinition(const std::string& c);
  bool HandleApertureDefinition(const std::string& c);
  bool HandleLoadCommand(const std::string& c);
  bool HandleFormat(const std::string& c);
  bool HandleUnits(const std::string& c);
  bool HandleMCode(const std::string& c);
  bool HandleLinear(const std::string& c);
  bool HandleCircular(const std::string& c);
  void ReadCoordinates(const std::string& c);
  bool ConvertCoordinate(std::string text, int integerDigits, int decimalDigits, ClipperLib::cInt& value) const;

  // The image builder.
  void ResetForFile();
  void RestartPath();
  void FlushPath();
  void Flash();
  void AddArc(ClipperLib::IntPoint end, ClipperLib::cInt i, ClipperLib::cInt j, const std::string& command);
  ClipperLib::Path ArcPoints(ClipperLib::IntPoint centre, double radius, double a, double b) const;
  void CloseStepRepeat();
  void Deliver(ImageObject object);
  AbstractAperture& CurrentAperture() const;
  ClipperLib::Paths StrokePath();
  ClipperLib::Paths RegionContour() const;
  std::vector<Polygon> ExtractPolygons(const ClipperLib::Paths& merged) const;

  CoordFormat format_;
  GraphicsState state_;
  ClipperLib::Path path_;
  std::map<std::int32_t, std::unique_ptr<AbstractAperture>> apertures_;
  std::map<std::string, std::string> macros_;
  std::deque<Context> contexts_;
  StepRepeat stepRepeat_;
  std::vector<ImageObject> objects_;
  std::uint32_t counter_ = 0;
  std::string failure_;
};

}  // namespace Gerber
