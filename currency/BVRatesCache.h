// The kept rates: the set in force, written to the cache file after each
// download (BVRatesFile.h), read back when a download fails or none is
// wanted. Only in a folder of this user's that no one else can write to.
//
//   std::string problem;
//   internal::RatesUpdate update;
//   switch (internal::readRatesCache(path, update, problem)) {
//     case CacheRead::read:    publishUpdate(std::move(update)); break;
//     case CacheRead::missing: break;                  // nothing kept yet
//     case CacheRead::refused: warn(problem);          // "… is damaged: …", "cannot read …"
//   }
//   internal::writeRatesCache(path, *BVCurrencyExchangeRates::current(), problem);
//
// A cache of the earlier, text form ("exchange-rates.tsv" beside the default
// cache: report text and a check line) is read when the cache itself is
// missing, and removed once the new one is written.
#pragma once

#include <string>

#include "borvale/BVCurrencyExchangeRates.h"
#include "currency/BVRateStore.h"

namespace borvale::inline v1::internal {

inline constexpr const char* kRatesCacheName = "exchange-rates.cache";
inline constexpr const char* kLegacyRatesCacheName = "exchange-rates.tsv";

enum class CacheRead { read, missing, refused };

CacheRead readRatesCache(const std::string& path, RatesUpdate& update, std::string& problem);

// Writes `rates` to `path`, creating its folder (0700) when missing; false
// with `problem` when the folder is not private or the file cannot be
// written. Temporary files that killed writers left there, older than five
// minutes, are removed first.
bool writeRatesCache(const std::string& path, const BVCurrencyExchangeRates& rates, std::string& problem);

// The most bytes a report may have, downloaded or read from a file.
inline constexpr std::size_t kMaxReportBytes = 4 * 1024 * 1024;

}  // namespace borvale::internal
