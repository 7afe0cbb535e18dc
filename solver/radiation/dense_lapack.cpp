#include "radiation/dense_lapack.hpp"

#include <cstddef>
#include <string>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"

extern "C" {
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
void dgetri_(const int* n, double* a, const int* lda, const int* ipiv, double* work, const int* lwork, int* info);
void dgemm_(const char* transa, const char* transb, const int* m, const int* n, const int* k, const double* alpha,
            const double* a, const int* lda, const double* b, const int* ldb, const double* beta, double* c,
            const int* ldc, std::size_t transa_length, std::size_t transb_length);
// OpenBLAS's thread control, when the BLAS in use is OpenBLAS (weak: absent elsewhere).
int openblas_get_num_threads() __attribute__((weak));
void openblas_set_num_threads(int) __attribute__((weak));
}

namespace solver::dense {
namespace {

void check(int info, std::string_view routine, std::string_view what) {
  if (info == 0) return;
  std::string why = info > 0 ? " (the matrix is singular)" : " (an argument is invalid)";
  console_line(" >>> ERROR!!! " + std::string(what) + ": " + std::string(routine) + " failed, info =" +
               textio::I(info, 8) + why);
  error_context().plain_stop_status = 1;
  Error_Stop(0);
}

void check_size(const std::vector<double>& a, int n, std::string_view what) {
  if (n < 1 || a.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n))
    check(-1, "matrix size", what);
}

// Runs the library single-threaded while it lives, for matrices below 2000 rows: there its
// threads save little and, spinning on a busy machine, cost up to twenty times the work.
class SerialBlas {
 public:
  explicit SerialBlas(int n) {
    if (n >= 2000 || !openblas_get_num_threads || !openblas_set_num_threads) return;
    previous_ = openblas_get_num_threads();
    openblas_set_num_threads(1);
  }
  ~SerialBlas() {
    if (previous_ > 0) openblas_set_num_threads(previous_);
  }
  SerialBlas(const SerialBlas&) = delete;
  SerialBlas& operator=(const SerialBlas&) = delete;

 private:
  int previous_ = 0;
};

}  // namespace

void Invert(std::vector<double>& a, int n, std::string_view what) {
  check_size(a, n, what);
  std::vector<int> pivots(static_cast<std::size_t>(n));
  const SerialBlas serial(n);
  int info = 0;
  dgetrf_(&n, &n, a.data(), &n, pivots.data(), &info);
  check(info, "DGETRF", what);
  const int lwork = 64 * n;
  std::vector<double> work(static_cast<std::size_t>(lwork));
  dgetri_(&n, a.data(), &n, pivots.data(), work.data(), &lwork, &info);
  check(info, "DGETRI", what);
}

void Multiply(double alpha, const std::vector<double>& a, const std::vector<double>& b, int n,
              std::vector<double>& c) {
  check_size(a, n, "matrix product");
  check_size(b, n, "matrix product");
  c.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
  const SerialBlas serial(n);
  const char no = 'N';
  const double beta = 0.0;
  dgemm_(&no, &no, &n, &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n, 1, 1);
}

}  // namespace solver::dense
