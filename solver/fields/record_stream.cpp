#include "fields/record_stream.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "errors/error_stop.hpp"

namespace solver {
namespace {

void check(int status) {
  error_context().io_status = status;
  Check_IOStat(1);
}

constexpr std::size_t kChunk = 4096;

}  // namespace

int MemorySink::write_bytes(const void* bytes, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  bytes_.insert(bytes_.end(), p, p + n);
  return 0;
}

int MemorySource::read_bytes(void* bytes, std::size_t n) {
  if (n > bytes_.size() - pos_) {
    pos_ = bytes_.size();
    return -1;
  }
  std::memcpy(bytes, bytes_.data() + pos_, n);
  pos_ += n;
  return 0;
}

void Put_Int(RecordSink& sink, std::int32_t value) { check(sink.write_bytes(&value, 4)); }

void Put_Real(RecordSink& sink, double value) {
  const auto f = static_cast<float>(value);
  check(sink.write_bytes(&f, 4));
}

void Put_Logical(RecordSink& sink, bool value) { Put_Int(sink, value ? 1 : 0); }

void Put_Str(RecordSink& sink, std::string_view text) {
  Put_Int(sink, static_cast<std::int32_t>(text.size()));
  if (text.empty()) return;
  check(sink.write_bytes(text.data(), text.size()));
  static constexpr std::array<char, 4> zeros{};
  const std::size_t pad = (4 - text.size() % 4) % 4;
  if (pad) check(sink.write_bytes(zeros.data(), pad));
}

void Put_Ints(RecordSink& sink, std::span<const std::int32_t> values) {
  if (!values.empty()) check(sink.write_bytes(values.data(), values.size() * 4));
}

namespace {

template <typename T>
void put_reals(RecordSink& sink, std::span<const T> values) {
  std::array<float, kChunk> buffer;
  for (std::size_t at = 0; at < values.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, values.size() - at);
    for (std::size_t i = 0; i < n; ++i) buffer[i] = static_cast<float>(values[at + i]);
    check(sink.write_bytes(buffer.data(), n * 4));
  }
}

}  // namespace

void Put_Reals(RecordSink& sink, std::span<const double> values) { put_reals(sink, values); }
void Put_Reals(RecordSink& sink, std::span<const float> values) { put_reals(sink, values); }

std::int32_t Get_Int(RecordSource& source) {
  std::int32_t value = 0;
  check(source.read_bytes(&value, 4));
  return value;
}

double Get_Real(RecordSource& source) {
  float value = 0;
  check(source.read_bytes(&value, 4));
  return value;
}

std::string Get_Str(RecordSource& source) {
  const std::int32_t length = Get_Int(source);
  if (length <= 0) {
    if (length < 0) check(-1);
    return {};
  }
  const std::int64_t padded = (static_cast<std::int64_t>(length) + 3) / 4 * 4;
  if (padded > source.remaining()) check(-1);
  std::string text(static_cast<std::size_t>(padded), '\0');
  check(source.read_bytes(text.data(), text.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

namespace {

template <typename T>
void get_reals(RecordSource& source, std::span<T> out) {
  Require_Records(source, static_cast<std::int64_t>(out.size()));
  std::array<float, kChunk> buffer;
  for (std::size_t at = 0; at < out.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, out.size() - at);
    check(source.read_bytes(buffer.data(), n * 4));
    for (std::size_t i = 0; i < n; ++i) out[at + i] = buffer[i];
  }
}

}  // namespace

void Get_Reals(RecordSource& source, std::span<double> out) { get_reals(source, out); }
void Get_Reals(RecordSource& source, std::span<float> out) { get_reals(source, out); }

void Get_Ints(RecordSource& source, std::span<std::int32_t> out) {
  Require_Records(source, static_cast<std::int64_t>(out.size()));
  if (!out.empty()) check(source.read_bytes(out.data(), out.size() * 4));
}

void Skip_Bytes(RecordSource& source, std::int64_t n) {
  if (n < 0 || n > source.remaining()) check(-1);
  std::array<unsigned char, kChunk> buffer;
  while (n > 0) {
    const auto step = static_cast<std::size_t>(std::min<std::int64_t>(n, kChunk));
    check(source.read_bytes(buffer.data(), step));
    n -= static_cast<std::int64_t>(step);
  }
}

int Try_Get_Int(RecordSource& source, std::int32_t& value) {
  std::int32_t v = 0;
  const int status = source.read_bytes(&v, 4);
  error_context().io_status = status;
  if (status == 0) value = v;
  return status;
}

void Require_Records(RecordSource& source, std::int64_t records) {
  if (records < 0 || records > source.remaining() / 4) check(-1);
}

std::int64_t Record_Count(std::initializer_list<std::int64_t> factors) {
  std::int64_t product = 1;
  for (std::int64_t f : factors) {
    if (f < 0) return -1;
    if (f != 0 && product > std::numeric_limits<std::int64_t>::max() / 4 / f) return -1;
    product *= f;
  }
  return product;
}

}  // namespace solver
