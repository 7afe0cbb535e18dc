#include "linear/dense_lapack.hpp"

#include <cstddef>

extern "C" {
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
void dgetri_(const int* n, double* a, const int* lda, const int* ipiv, double* work, const int* lwork, int* info);
void dgemm_(const char* transa, const char* transb, const int* m, const int* n, const int* k, const double* alpha,
            const double* a, const int* lda, const double* b, const int* ldb, const double* beta, double* c,
            const int* ldc, std::size_t transa_length, std::size_t transb_length);
void dpotrf_(const char* uplo, const int* n, double* a, const int* lda, int* info, std::size_t uplo_length);
void dpotrs_(const char* uplo, const int* n, const int* nrhs, const double* a, const int* lda, double* b,
             const int* ldb, int* info, std::size_t uplo_length);
// OpenBLAS's thread control, when the BLAS in use is OpenBLAS (weak: absent elsewhere).
int openblas_get_num_threads() __attribute__((weak));
void openblas_set_num_threads(int) __attribute__((weak));
}

namespace solver::lapack {
namespace {

constexpr std::string_view kSizeCheck = "matrix size";

bool square(const std::vector<double>& a, int n) {
  return n >= 1 && a.size() == static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
}

// Runs the library single-threaded while it lives, for matrices below 2000 rows: there its
// threads save little and, spinning on a busy machine, cost up to twenty times the work.
class SerialBlas {
 public:
  SerialBlas(int n, bool wanted) {
    if (!wanted || n >= 2000 || !openblas_get_num_threads || !openblas_set_num_threads) return;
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

Status Invert(std::vector<double>& a, int n, bool serial_blas) {
  if (!square(a, n)) return {-1, kSizeCheck};
  std::vector<int> pivots(static_cast<std::size_t>(n));
  const SerialBlas serial(n, serial_blas);
  int info = 0;
  dgetrf_(&n, &n, a.data(), &n, pivots.data(), &info);
  if (info != 0) return {info, "DGETRF"};
  const int lwork = 64 * n;
  std::vector<double> work(static_cast<std::size_t>(lwork));
  dgetri_(&n, a.data(), &n, pivots.data(), work.data(), &lwork, &info);
  if (info != 0) return {info, "DGETRI"};
  return {};
}

Status Multiply(double alpha, const std::vector<double>& a, const std::vector<double>& b, int n,
                std::vector<double>& c) {
  if (!square(a, n) || !square(b, n)) return {-1, kSizeCheck};
  c.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
  const SerialBlas serial(n, true);
  const char no = 'N';
  const double beta = 0.0;
  dgemm_(&no, &no, &n, &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n, 1, 1);
  return {};
}

Status Cholesky_Factor(double* a, int n) {
  if (n < 1 || a == nullptr) return {-1, kSizeCheck};
  int info = 0;
  dpotrf_("U", &n, a, &n, &info, 1);
  if (info != 0) return {info, "DPOTRF"};
  return {};
}

Status Cholesky_Solve(const double* factor, int n, double* b) {
  if (n < 1 || factor == nullptr) return {-1, kSizeCheck};
  if (b == nullptr) return {-1, "right-hand side size"};
  int info = 0;
  const int nrhs = 1;
  dpotrs_("U", &n, &nrhs, factor, &n, b, &n, &info, 1);
  if (info != 0) return {info, "DPOTRS"};
  return {};
}

}  // namespace solver::lapack
