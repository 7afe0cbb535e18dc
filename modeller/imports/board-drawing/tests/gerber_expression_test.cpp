#include <gtest/gtest.h>

#include <stdexcept>

#include "modeller/imports/board-drawing/gerber_expression.hpp"
#include "modeller/imports/board-drawing/gerber_geometry.hpp"

namespace Gerber {
namespace gerber_expression_test {

TEST(GerberExpression, EvaluatesOverTheMacroVariablesAndReportsWhatItPassesOver) {
  const Variables vars = {{"$1", 3}, {"$2", 1}};
  struct Case {
    const char* text;
    double value;
    const char* report;
  };
  for (const Case& c : {Case{"$1*2+$2", 7, ""}, Case{"($1+1)*2", 8, ""}, Case{"2-3-4", -5, ""}, Case{"8/2/2", 2, ""},
                        Case{"-$1", -3, ""}, Case{"-2*$1", -6, ""}, Case{"$1*-2", -6, ""},
                        Case{"$3", 0, "Error: Try get unexists variable '$3'"},
                        Case{"$1+$3", 3, "Error: Try get unexists variable '$3'"}, Case{"sin(0)", 0, ""},
                        Case{"cos(0)*$1", 3, ""}, Case{"foo(2)", 2, "function 'foo' is not defined"},
                        Case{"($1+1", 4, "Error: not close bracket"}, Case{"1.2.3", 0, "not valid number '1.2.'"},
                        Case{"$1 + 1", 3, "Error: can't full parse\"$1 + 1\"rest:  + 1"},
                        Case{"1e3", 1, "Error: can't full parse\"1e3\"rest: e3"},
                        Case{"*2", 0, "can't get valid number in '*2'"}, Case{"()", 0, "can't get valid number in ')'"}}) {
    testing::internal::CaptureStdout();
    EXPECT_DOUBLE_EQ(EvaluateExpression(vars, c.text), c.value) << c.text;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.report) << c.text;
  }
}

TEST(GerberExpression, AnEmptyOperandOrDeepBracketsEndTheEvaluation) {
  const Variables vars;
  for (const char* text : {"", "1+", "2*"}) EXPECT_THROW(EvaluateExpression(vars, text), std::out_of_range) << text;
  const std::string deep = std::string(300, '(') + "1" + std::string(300, ')');
  EXPECT_THROW(EvaluateExpression(vars, deep), TextError);
  const std::string fine = std::string(200, '(') + "1" + std::string(200, ')');
  EXPECT_DOUBLE_EQ(EvaluateExpression(vars, fine), 1);
}

}  // namespace gerber_expression_test
}  // namespace Gerber
