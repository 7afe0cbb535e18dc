#include "radiation/dense_lapack.hpp"

#include <string>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "linear/dense_lapack.hpp"
#include "numkit/fortran_format.hpp"

namespace solver::dense {
namespace {

void check(const lapack::Status& status, std::string_view what) {
  if (status.ok()) return;
  std::string why = status.info > 0 ? " (the matrix is singular)" : " (an argument is invalid)";
  console_line(" >>> ERROR!!! " + std::string(what) + ": " + std::string(status.routine) + " failed, info =" +
               textio::I(status.info, 8) + why);
  error_context().plain_stop_status = 1;
  Error_Stop(0);
}

}  // namespace

void Invert(std::vector<double>& a, int n, std::string_view what) { check(lapack::Invert(a, n, true), what); }

void Multiply(double alpha, const std::vector<double>& a, const std::vector<double>& b, int n,
              std::vector<double>& c) {
  check(lapack::Multiply(alpha, a, b, n, c), "matrix product");
}

}  // namespace solver::dense
