#include "modeller/objects/boards/idf_writer.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <vector>

#include "common/files/file_ops.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/boards/layered_board.hpp"

namespace modeller {

namespace {

// "%g" as the C locale writes it, whatever locale the program runs in.
std::string G(double v) {
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
  return std::string(buffer, r.ptr);
}

// Blanks and line breaks would split an IDF field.
std::string Field(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = '_';
  return out;
}

struct Placed {
  std::string designator;
  double x = 0, y = 0, height = 0, ox = 0, oy = 0, angle = 0;
  bool top = true;
  const CProps_RES* set = nullptr;
};

void CollectResistors(CGroupObj& group, std::vector<CCompObj*>& out) {
  for (std::int32_t i = 0; i < group.GetChildCount(); ++i) {
    CNodeObj* child = group.GetChildAt(i);
    if (CCompObj* c = child->AsCompObj())
      // The board's resistors.
      if (dynamic_cast<const CProps_RES*>(c->GetProps()) != nullptr && !c->HasFlags(node_flags::kDisabled)) out.push_back(c);
    if (CGroupObj* inner = child->AsGroupObj()) CollectResistors(*inner, out);
  }
}

int Sign(const CTransform& t, int axis) {
  const int r = t.InverseAxisIndex(axis);
  return r < 0 ? 0 : t.Rot.sign[static_cast<std::size_t>(r)];
}

// Side and angle from the component's axes against the board group's, both in the board's frame.
void SideAndAngle(const CTransform& c, const CTransform& b, bool& top, double& angle) {
  auto i_c = [&](int a) { return c.InverseAxisIndex(a); };
  auto i_b = [&](int a) { return b.InverseAxisIndex(a); };
  auto s_c = [&](int a) { return Sign(c, a); };
  auto s_b = [&](int a) { return Sign(b, a); };
  top = s_c(2) == s_b(2);
  const int f = top ? 1 : -1;  // on the bottom the y conditions turn over
  angle = 0;
  if (i_c(0) == i_b(1) && s_c(0) == s_b(1) && i_c(1) == i_b(0) && s_c(1) == -f * s_b(0))
    angle = 90;
  else if (i_c(0) == i_b(0) && s_c(0) == -s_b(0) && i_c(1) == i_b(1) && s_c(1) == -f * s_b(1))
    angle = 180;
  else if (i_c(0) == i_b(1) && s_c(0) == -s_b(1) && i_c(1) == i_b(0) && s_c(1) == f * s_b(0))
    angle = 270;
}

std::string Point(double x, double y) { return "0 " + G(x) + " " + G(y) + " 0.000\n"; }

}  // namespace

IdfUnits IdfUnitsFor(const std::string& unit_name, double metres_per_unit) {
  std::string upper = unit_name;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  if ((upper == "THOU" || upper == "MM") && metres_per_unit > 0.0) return {upper, 1.0 / metres_per_unit};
  return {"MM", 1000.0};
}

std::string IdfDateText() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  int y = 0, mo = 0, d = 0, h = -1, mi = -1, s = -1;
  if (localtime_r(&now, &t) != nullptr) y = t.tm_year + 1900, mo = t.tm_mon + 1, d = t.tm_mday, h = t.tm_hour, mi = t.tm_min, s = t.tm_sec;
  char text[80];
  std::snprintf(text, sizeof text, "%d/%d/%d.%d:%d:%d 1", y, mo, d, h, mi, s);
  return text;
}

IdfTexts MakeIdf30Texts(const CNewPcbObj& board_in, const IdfUnits& units, const std::string& date) {
  auto& board = const_cast<CNewPcbObj&>(board_in);
  const double k = units.perMetre;
  IdfTexts out;
  std::string& b = out.board;
  b += ".HEADER\nBOARD_FILE 3.0 \"Kelvia\" " + date + "\n";
  b += Field(board.GetName()) + " " + units.text + "\n.END_HEADER\n.BOARD_OUTLINE ECAD\n";
  b += G(board.GetBoardThickness() * k) + "\n";
  CTransform group_frame;
  CNewPcbBoardGrp* group = board.GetBoardGroup();
  double size[3] = {0, 0, 0};
  if (group != nullptr) {
    group->GetSize(size);
    GetRelativeTransform(group_frame, group, &board);
  }
  const double corners[5][3] = {{0, 0, 0}, {size[0], 0, 0}, {size[0], size[1], 0}, {0, size[1], 0}, {0, 0, 0}};
  for (const auto& c : corners) {
    double p[3];
    group_frame.Apply(c, p);
    b += Point(p[0] * k, p[1] * k);
  }
  b += ".END_BOARD_OUTLINE\n.PLACEMENT\n";

  std::vector<CCompObj*> parts;
  CollectResistors(board, parts);
  std::string& l = out.library;
  l += ".HEADER\nLIBRARY_FILE 3.0 \"Kelvia\" " + date + "\n.END_HEADER\n";
  for (std::size_t n = 0; n < parts.size(); ++n) {
    CCompObj& c = *parts[n];
    double s[3];
    c.GetSize(s);
    CTransform frame;
    GetRelativeTransform(frame, &c, &board);
    bool top = true;
    double angle = 0;
    SideAndAngle(frame, group_frame, top, angle);
    const bool negate = !top && (angle == 0 || angle == 180);
    const double ox = negate ? -s[0] : s[0], oy = negate ? -s[1] : s[1];
    const std::string id = "COMPONENT" + std::to_string(n);
    b += id + " " + id + " " + Field(c.GetName()) + "\n";
    b += G(frame.Trans[0] * k) + " " + G(frame.Trans[1] * k) + " 0 " + G(angle) + (top ? " TOP" : " BOTTOM") + " PLACED\n";

    auto* set = dynamic_cast<CProps_RES*>(c.GetProps());  // the resistor's values
    l += ".ELECTRICAL\n" + id + " " + id + " " + units.text + " " + G(s[2] * k) + "\n";
    l += Point(0, 0) + Point(ox * k, 0) + Point(ox * k, oy * k) + Point(0, oy * k) + Point(0, 0);
    ScalarView conductivity;
    const double kc = set->GetConductivity(conductivity, false) && conductivity ? conductivity->Get() : 0.0;
    l += "PROP THERM_COND " + G(kc) + "\n";
    CDependentPropImpl* power = nullptr;
    if (set->GetPower(power) && power != nullptr) l += "PROP POWER_MAX " + G(power->GetIndependentValue() * 1000.0) + "\n";
    l += "PROP THETA_JB " + G(set->rJunctionBoard) + "\nPROP THETA_JC " + G(set->rJunctionCase) + "\n.END_ELECTRICAL\n";
  }
  b += ".END_PLACEMENT\n";
  return out;
}

IdfWriteResult WriteIdf30Files(const CNewPcbObj& board, const std::string& board_path, const std::string& library_path,
                               const IdfUnits& units) {
  const IdfTexts texts = MakeIdf30Texts(board, units, IdfDateText());
  auto write = [](const std::string& path, const std::string& text) {
    return common::WriteFileReplacing(path, [&](std::FILE* f) { return std::fwrite(text.data(), 1, text.size(), f) == text.size(); });
  };
  IdfWriteResult r;
  r.boardWritten = write(board_path, texts.board);
  r.libraryWritten = write(library_path, texts.library);
  return r;
}

}  // namespace modeller
