#include "heat/network_cholesky.hpp"

#include <cstddef>
#include <string>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"

extern "C" {
void dpotrf_(const char* uplo, const int* n, double* a, const int* lda, int* info, std::size_t uplo_length);
void dpotrs_(const char* uplo, const int* n, const int* nrhs, const double* a, const int* lda, double* b,
             const int* ldb, int* info, std::size_t uplo_length);
}

namespace solver::heat {
namespace {

void check(int info, std::string_view routine, std::string_view model) {
  if (info == 0) return;
  const std::string why = info > 0 ? " (the network is not positive definite: no node exchanges heat with the package's surroundings)"
                                   : " (an argument is invalid)";
  console_line(" >>> ERROR!!! Compact model " + std::string(model) + ": " + std::string(routine) +
               " failed, info =" + textio::I(info, 8) + why);
  Set_Label("Sbr Assemble_Delphi");
  error_context().plain_stop_status = 1;
  Error_Stop(0);
}

void check_size(const double* a, int n, std::string_view model) {
  if (n < 1 || a == nullptr) check(-1, "matrix size", model);
}

}  // namespace

void Network_Factor(double* a, int n, std::string_view model) {
  check_size(a, n, model);
  int info = 0;
  dpotrf_("U", &n, a, &n, &info, 1);
  check(info, "DPOTRF", model);
}

void Network_Solve(const double* factor, int n, double* b, std::string_view model) {
  check_size(factor, n, model);
  if (b == nullptr) check(-1, "right-hand side size", model);
  int info = 0;
  const int nrhs = 1;
  dpotrs_("U", &n, &nrhs, factor, &n, b, &n, &info, 1);
  check(info, "DPOTRS", model);
}

}  // namespace solver::heat
