#include "marking/common_overlap.hpp"

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"

namespace solver {

double getCommonDx(double a1, double a2, double b1, double b2) {
  if (a1 > b2 || b1 > a2) return 0.0;
  if (b1 >= a1 && a2 >= b2) return b2 - b1;
  if (a1 >= b1 && b2 >= a2) return a2 - a1;
  if (b1 >= a1 && a2 >= b1) return a2 - b1;
  if (b2 >= a1 && a2 >= b2) return b2 - a1;
  if (a1 >= b1 && b2 >= a1) return b2 - a1;
  if (a2 >= b1 && b2 >= a2) return a2 - b1;
  using textio::E;
  console_line(" Error in fnc getCommonDx");
  console_line(E(a1, 13, 5) + E(a2, 13, 5) + E(b1, 13, 5) + E(b2, 13, 5));
  Error_Stop(2);
  return 0.0;
}

double getCommonArea(double a1, double a2, double a3, double a4, double b1, double b2, double b3, double b4) {
  return getCommonDx(a1, a2, b1, b2) * getCommonDx(a3, a4, b3, b4);
}

}  // namespace solver
