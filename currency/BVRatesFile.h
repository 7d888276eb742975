// The kept rates as a file of their own: a versioned, checked copy of one
// BVCurrencyExchangeRates set, read back into the same rates (digit for
// digit, with their ages) without going through report text.
//
//   const std::string bytes = internal::encodeRatesFile(updateFromRates(*BVCurrencyExchangeRates::current()));
//   internal::RatesUpdate update;
//   internal::decodeRatesFile(bytes, update)   // "": whole; else why not ("is damaged: …")
//   internal::publishUpdate(std::move(update));
//
// Layout, integers little-endian:
//
//   "BVRATES\n"                  magic, 8 bytes
//   u32 format                   1
//   u32 n                        rates in the file
//   i64 accepted                 when the report was first accepted, seconds since 1970
//   u8 length, bytes             the report's date as it writes it ("December 08, 2026")
//   n × rate:
//     u16 unit                   0 to 51, or 0xFFFF for a name outside the table:
//       u8 length, bytes         the name, UTF-8
//     u64 high, u64 low, i16 e   the rate as the report wrote it: (high·2^64 + low)·10^e
//     i32 listedOn, u32 row      the newest report listing it (20261208), its row there
//   u64 check                    FNV-1a of every byte before it
//
// A set holds at most the 52 currencies of the table and kMaxOtherRates
// others of kMaxNameBytes, so every file written is within kMaxRatesFileBytes,
// the most the reader takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "borvale/BVCurrencyExchangeRates.h"
#include "currency/BVRateStore.h"

namespace borvale::inline v1::internal {

inline constexpr std::size_t kMaxRatesFileBytes = 32 * 1024;
inline constexpr std::uint32_t kRatesFileFormat = 1;

// The file of rates that were published (so each has a date and a name the
// store keeps, at most kMaxOtherRates of them).
std::string encodeRatesFile(const RatesUpdate& rates);

// FNV-1a, 64 bits: the check of the file (and of the earlier text cache).
std::uint64_t fnv1a64(std::string_view bytes) noexcept;

// Fills `update` from a whole file and returns ""; else returns why the
// bytes are no such file, to follow the file's name: "is damaged: its check
// does not match its contents", "is written in format 2, which this version
// of Borvale does not read".
std::string decodeRatesFile(std::string_view bytes, RatesUpdate& update);

}  // namespace borvale::internal
