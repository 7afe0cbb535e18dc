// Model parameters: the formula functions and their errors, the name rules, renaming in
// formulas, the value operations and the library's archive.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/archive/archive.hpp"
#include "common/archive/byte_stream.hpp"
#include "common/expr/expr_errors.hpp"
#include "modeller/studies/formula_eval.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "modeller/studies/tests/study_kinds_environment.hpp"

namespace modeller::cmd_parameter_test {

namespace {

CCmdParameter* Param(CCmdParametersLib& lib, const char* name, std::int32_t kind = kParamIndependent) {
  auto* p = new CCmdParameter;
  p->SetName(name);
  p->SetKind(kind);
  lib.Add(p);
  return p;
}

void Link(CCmdParameter* dependent, CCmdParameter* argument) {
  dependent->AddArgument(argument);
  argument->AddDependent(dependent);
}

std::vector<std::uint8_t> Store(common::Persistent* object) {
  common::MemorySink sink;
  common::Archive ar(sink, "lib");
  ar.writeObject(object);
  return sink.take();
}

std::unique_ptr<CCmdParametersLib> Load(const std::vector<std::uint8_t>& bytes) {
  common::MemorySource source(bytes);
  common::Archive ar(source, "lib");
  return std::unique_ptr<CCmdParametersLib>(ar.readObjectOf<CCmdParametersLib>());
}

}  // namespace

TEST(CmdParameterFormula, FunctionsConstantsAndErrorCodes) {
  CCmdParametersLib lib;
  CCmdParameter* width = Param(lib, "Width");
  Param(lib, "linked", kParamLinked);
  CCmdParameterFormulaEval eval;
  eval.Init(&lib);
  eval.SetVariable(width, 0.25);
  struct Row {
    const char* formula;
    double value;  // NaN: an error is expected
    int code;
  };
  const double nan = std::nan("");
  const Row rows[] = {
      {"sin(pi)", 0.0, 0},        {"cos(pi/2)", 0.0, 0},    {"tg(pi)", 0.0, 0},      {"tg(pi/2)", nan, 4},
      {"sqrt(-1)", nan, 4},       {"ln(0)", nan, 4},        {"lg(0)", nan, 4},       {"lg(1000)", 3.0, 0},
      {"mod(7, 2)", 1.0, 0},      {"mod(-1, 2)", nan, 4},   {"mod(7)", nan, 2},      {"PI*2", 2 * std::numbers::pi, 0},
      {"Sqrt(4)", 2.0, 0},        {"deg*180", std::numbers::pi, 0}, {"arcsin(2)", nan, 4},
      {"WIDTH * 4 + 1", 2.0, 0},  {"linked + 1", nan, 1},   {"nobody", nan, 1},      {"frob(1)", nan, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    if (std::isnan(row.value)) {
      try {
        eval.Evaluate(row.formula);
        ADD_FAILURE() << "evaluated";
      } catch (const common::TExprEvalException& e) {
        EXPECT_EQ(e.code, row.code);
      }
    } else {
      EXPECT_DOUBLE_EQ(eval.Evaluate(row.formula), row.value);
      if (row.value == 0.0) EXPECT_EQ(eval.Evaluate(row.formula), 0.0);  // exactly, not a residue
    }
  }
}

TEST(CmdParameterNames, RulesAndUniqueness) {
  CCmdParametersLib lib;
  CCmdParameter* a = Param(lib, "T_amb");
  const CCmdParameterNameChecker adding(&lib, nullptr);
  for (const char* ok : {"x1", "T_amb", "a$", "_", "Tamb2"}) EXPECT_TRUE(adding.IsValidName(ok)) << ok;
  for (const char* bad : {"", "1x", "pi", "Sin", "MOD", "a b", "a-b", "a.b", "a\\b", "a=b", "a!", "x[1]"})
    EXPECT_FALSE(adding.IsValidName(bad)) << bad;
  EXPECT_FALSE(adding.IsUnique("T_amb"));
  EXPECT_TRUE(adding.IsUnique("t_amb"));  // names are unique by their exact spelling
  EXPECT_TRUE(CCmdParameterNameChecker(&lib, a).IsUnique("T_amb"));
  EXPECT_TRUE(CCmdParameterNameChecker(nullptr, nullptr).IsUnique("T_amb"));
}

// Whole names only, with blanks as boundaries and letter case ignored, as formulas read them.
TEST(CmdParameterNames, RenamingInFormulasTakesWholeNames) {
  const std::pair<const char*, const char*> rows[] = {
      {"a", "b"},           {"a+ab", "b+ab"},     {"2*(a)", "2*(b)"},   {"a + 1", "b + 1"},
      {"A*2", "b*2"},       {"ab+a", "ab+b"},     {"a_1+a", "a_1+b"},   {"sqrt( a )", "sqrt( b )"},
      {"2e5+a", "2e5+b"},   {"$a+a$", "$a+a$"},   {"", ""},
  };
  for (const auto& [before, after] : rows) EXPECT_EQ(RenameInFormula(before, "a", "b"), after) << before;

  CCmdParametersLib lib;
  CCmdParameter* a = Param(lib, "a");
  CCmdParameter* f = Param(lib, "f", kParamFunction);
  CCmdParameter* linked = Param(lib, "l", kParamLinked);
  f->SetFormula("A*2 + a");
  linked->SetFormula("a");  // not a function: its text is not a formula
  Link(f, a);
  Link(linked, a);
  a->RenameInFormulas("width");
  EXPECT_EQ(f->GetFormula(), "width*2 + width");
  EXPECT_EQ(linked->GetFormula(), "a");
}

TEST(CmdParameterValues, AccessorsAndRanges) {
  CCmdParameter p;
  double out = 42;
  EXPECT_EQ(p.GetMinValue(out), 0);
  EXPECT_EQ(p.RemoveValue(0), 0);
  p.AddValue(-3);
  p.AddValue(-1);
  EXPECT_EQ(p.GetMaxValue(out), 1);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(p.GetMinValue(out), 1);
  EXPECT_EQ(out, -3);
  EXPECT_EQ(p.GetValue(2, out), 0);
  EXPECT_EQ(out, -3);  // untouched
  EXPECT_EQ(p.RemoveValue(-1), 1);
  EXPECT_EQ(p.GetValueCount(), 2);
  p.SetKind(kParamFunction);
  out = 42;
  EXPECT_EQ(p.GetMinValue(out), 0);
  EXPECT_EQ(p.GetMaxValue(out), 0);
  EXPECT_EQ(out, 42);
}

TEST(CmdParameterValues, UnlinkLeavesBothSidesConsistent) {
  CCmdParametersLib lib;
  CCmdParameter* a = Param(lib, "a");
  CCmdParameter* b = Param(lib, "b");
  CCmdParameter* f = Param(lib, "f", kParamFunction);
  Link(f, a);
  Link(f, b);
  lib.Remove(a);
  EXPECT_FALSE(f->HasArgument(a));
  ASSERT_EQ(f->GetArgumentCount(), 1);
  EXPECT_EQ(f->GetArgument(0), b);
  EXPECT_EQ(lib.FindByName("a"), nullptr);
  EXPECT_EQ(lib.FindByName("B"), nullptr);
  EXPECT_EQ(lib.FindByName("b"), b);
}

// A library with links: read back, the links point at the library's own parameters, and writing
// it again gives the same bytes.
TEST(CmdParametersLibArchive, RoundTripKeepsLinksAndBytes) {
  CCmdParametersLib lib;
  CCmdParameter* a = Param(lib, "a");
  a->SetType(9);
  a->AddValue(0.01);
  a->AddValue(0.02);
  CCmdParameter* l = Param(lib, "l", kParamLinked);
  l->AddValue(5);
  CCmdParameter* f = Param(lib, "f", kParamFunction);
  f->SetFormula("a*2");
  Link(l, a);
  Link(f, a);
  const auto bytes = Store(&lib);
  const auto back = Load(bytes);
  ASSERT_EQ(back->Count(), 3);
  CCmdParameter* ra = back->FindByName("a");
  ASSERT_NE(ra, nullptr);
  EXPECT_EQ(ra->GetType(), 9);
  EXPECT_EQ(ra->Values(), (std::vector<double>{0.01, 0.02}));
  ASSERT_EQ(ra->GetDependentCount(), 2);
  EXPECT_EQ(ra->GetDependent(0), back->FindByName("l"));
  EXPECT_EQ(back->FindByName("f")->GetArgument(0), ra);
  EXPECT_EQ(back->FindByName("f")->GetFormula(), "a*2");
  EXPECT_EQ(back->FindByName("f")->GetKind(), kParamFunction);
  EXPECT_EQ(Store(back.get()), bytes);
}

// Every cut and every flipped byte either loads or fails with the archive's error; nothing else
// escapes and nothing leaks (checked by the sanitizer build).
TEST(CmdParametersLibArchive, DamagedBytesFailWithTheArchiveError) {
  CCmdParametersLib lib;
  CCmdParameter* a = Param(lib, "a");
  a->AddValue(1);
  CCmdParameter* f = Param(lib, "f", kParamFunction);
  f->SetFormula("a");
  Link(f, a);
  const auto bytes = Store(&lib);
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_THROW(Load(part), common::ArchiveError) << cut;
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto flipped = bytes;
    flipped[i] ^= 0x5A;
    try {
      Load(flipped);
    } catch (const common::ArchiveError&) {
    }
  }
  auto huge = bytes;
  // The library's count follows the two class tags' bytes: make it huge.
  const std::size_t count_at = 2 + 2 + std::string("CCmdParametersLib").size();
  for (std::size_t k = 0; k < 4; ++k) huge[count_at + k] = 0xFF;
  huge[count_at + 3] = 0x7F;
  EXPECT_THROW(Load(huge), common::ArchiveError);
}

// A parameter met first as a link must belong to the library that is being read.
TEST(CmdParametersLibArchive, LinkOutsideTheLibraryIsRefused) {
  CCmdParametersLib lib;
  CCmdParameter* f = Param(lib, "f", kParamFunction);
  CCmdParameter outside;
  outside.AddRef();  // held here, never released by the test's end
  outside.SetName("x");
  f->AddArgument(&outside);
  const auto bytes = Store(&lib);
  f->Unlink();
  EXPECT_THROW(Load(bytes), common::ArchiveError);
}

}  // namespace modeller::cmd_parameter_test
