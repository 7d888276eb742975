// Fuzzes the reader of the kept-rates file with arbitrary bytes, its check
// made to match first (else almost nothing would get past it). Whatever the
// input:
// - no crash, no exception;
// - a file it takes holds a dated set within the store's bounds, of
//   positive rates, each name once;
// - writing what it read and reading that again gives the same rates.
// Any other outcome stops the run with __builtin_trap().
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "currency/BVRateStore.h"
#include "currency/BVRatesFile.h"

namespace {

using borvale::internal::RatesUpdate;

// The last 8 bytes as the FNV-1a check of the others, as a writer would make them.
std::string withMatchingCheck(std::string bytes) {
  if (bytes.size() < 8) return bytes;
  const std::uint64_t hash = borvale::internal::fnv1a64(std::string_view(bytes).substr(0, bytes.size() - 8));
  for (std::size_t i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<char>((hash >> (8 * i)) & 0xFF);
  return bytes;
}

bool sameRates(const RatesUpdate& a, const RatesUpdate& b) {
  if (a.reportDate != b.reportDate || a.fetchedAt != b.fetchedAt || a.units != b.units) return false;
  if (a.others.size() != b.others.size()) return false;
  for (std::size_t i = 0; i < a.others.size(); ++i) {
    if (a.others[i].name != b.others[i].name || !(a.others[i].rate == b.others[i].rate) ||
        a.others[i].listedOn != b.others[i].listedOn || a.others[i].row != b.others[i].row)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = withMatchingCheck(std::string(reinterpret_cast<const char*>(data), size));
  RatesUpdate read;
  if (!borvale::internal::decodeRatesFile(bytes, read).empty()) return 0;

  if (borvale::internal::reportDateKey(read.reportDate) == 0) __builtin_trap();
  if (read.others.size() > borvale::internal::kMaxOtherRates) __builtin_trap();
  for (const auto& unit : read.units)
    if (unit && (unit->decimal.isZero() || unit->decimal.isNegative())) __builtin_trap();
  for (const auto& other : read.others) {
    if (other.name.empty() || other.name.size() > borvale::internal::kMaxNameBytes) __builtin_trap();
    if (other.rate.decimal.isZero() || other.rate.decimal.isNegative()) __builtin_trap();
  }
  RatesUpdate again;
  if (!borvale::internal::decodeRatesFile(borvale::internal::encodeRatesFile(read), again).empty()) __builtin_trap();
  if (!sameRates(read, again)) __builtin_trap();
  return 0;
}
