#include "heat/network_cholesky.hpp"

#include <string>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "linear/dense_lapack.hpp"
#include "numkit/fortran_format.hpp"

namespace solver::heat {
namespace {

void check(const lapack::Status& status, std::string_view model) {
  if (status.ok()) return;
  const std::string why = status.info > 0 ? " (the network is not positive definite: no node exchanges heat with the package's surroundings)"
                                          : " (an argument is invalid)";
  console_line(" >>> ERROR!!! Compact model " + std::string(model) + ": " + std::string(status.routine) +
               " failed, info =" + textio::I(status.info, 8) + why);
  Set_Label("Sbr Assemble_Delphi");
  error_context().plain_stop_status = 1;
  Error_Stop(0);
}

}  // namespace

void Network_Factor(double* a, int n, std::string_view model) { check(lapack::Cholesky_Factor(a, n), model); }

void Network_Solve(const double* factor, int n, double* b, std::string_view model) {
  check(lapack::Cholesky_Solve(factor, n, b), model);
}

}  // namespace solver::heat
