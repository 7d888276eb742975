#include "currency/BVRatesFile.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <vector>

namespace borvale::inline v1::internal {
namespace {

constexpr std::string_view kMagic = "BVRATES\n";
constexpr std::uint16_t kNamedRate = 0xFFFF;

// The largest file a set can give: header, the longest date a report can
// have, every currency of the table and the most names of the most bytes.
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 8 + 1 + 255;
constexpr std::size_t kRateBytes = 8 + 8 + 2 + 4 + 4;
constexpr std::size_t kLargestFile = kHeaderBytes + BVCurrencyUnitSDR * (2 + kRateBytes) +
                                     kMaxOtherRates * (2 + 1 + kMaxNameBytes + kRateBytes) + 8;
static_assert(kLargestFile <= kMaxRatesFileBytes, "a set the store holds must fit the file the reader takes");
static_assert(kMaxNameBytes <= 255, "a name's length is one byte");

class Writer {
 public:
  template <typename Integer>
  void put(Integer value) {
    const auto bits = static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<Integer>>(value));
    for (std::size_t i = 0; i < sizeof(Integer); ++i) bytes_ += static_cast<char>((bits >> (8 * i)) & 0xFF);
  }
  void putText(std::string_view text) {
    put(static_cast<std::uint8_t>(text.size()));
    bytes_ += text;
  }
  void putRate(const ReportRate& rate, int listedOn, std::uint32_t row) {
    put(rate.decimal.coefficientHigh());
    put(rate.decimal.coefficientLow());
    put(static_cast<std::int16_t>(rate.decimal.exponent()));
    put(static_cast<std::int32_t>(listedOn));
    put(row);
  }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  template <typename Integer>
  bool get(Integer& value) {
    if (bytes_.size() - at_ < sizeof(Integer)) return false;
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(Integer); ++i)
      bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
    value = static_cast<Integer>(static_cast<std::make_unsigned_t<Integer>>(bits));
    at_ += sizeof(Integer);
    return true;
  }
  bool getText(std::string& text) {
    std::uint8_t length = 0;
    if (!get(length) || bytes_.size() - at_ < length) return false;
    text.assign(bytes_.substr(at_, length));
    at_ += length;
    return true;
  }
  bool atEnd() const noexcept { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::uint64_t fnv1a64(std::string_view bytes) noexcept {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

std::string encodeRatesFile(const RatesUpdate& update) {
  Writer out;
  out.bytes() += kMagic;
  out.put(kRatesFileFormat);
  const auto units = static_cast<std::uint32_t>(std::count_if(update.units.begin(), update.units.end(),
                                                              [](const auto& rate) { return rate.has_value(); }));
  out.put(static_cast<std::uint32_t>(units + update.others.size()));
  const auto accepted = update.fetchedAt.value_or(std::chrono::system_clock::now());
  out.put(static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(accepted.time_since_epoch()).count()));
  out.putText(update.reportDate);
  const int dateKey = reportDateKey(update.reportDate);
  for (std::size_t unit = 0; unit < update.units.size(); ++unit) {
    if (!update.units[unit]) continue;
    out.put(static_cast<std::uint16_t>(unit));
    out.putRate(*update.units[unit], dateKey, 0);
  }
  for (const RatesUpdate::Other& other : update.others) {
    out.put(kNamedRate);
    out.putText(other.name);
    out.putRate(other.rate, other.listedOn, other.row);
  }
  out.put(fnv1a64(out.bytes()));
  return std::move(out.bytes());
}

std::string decodeRatesFile(std::string_view bytes, RatesUpdate& update) {
  if (bytes.size() < kMagic.size() + 4 || bytes.substr(0, kMagic.size()) != kMagic)
    return "is no file of exchange rates that Borvale writes";
  Reader in(bytes.substr(kMagic.size()));
  std::uint32_t format = 0;
  in.get(format);
  if (format != kRatesFileFormat)
    return "is written in format " + std::to_string(format) + ", which this version of Borvale does not read";
  if (bytes.size() < kMagic.size() + 4 + 8) return "is damaged: it ends before its check";
  std::uint64_t check = 0;
  Reader(bytes.substr(bytes.size() - 8)).get(check);
  const std::string_view body = bytes.substr(0, bytes.size() - 8);
  if (check != fnv1a64(body)) return "is damaged: its check does not match its contents";

  RatesUpdate read;
  Reader rates(body.substr(kMagic.size() + 4));
  std::uint32_t count = 0;
  std::int64_t accepted = 0;
  if (!rates.get(count) || !rates.get(accepted) || !rates.getText(read.reportDate))
    return "is damaged: it ends inside its header";
  if (reportDateKey(read.reportDate) == 0) return "is damaged: its report date is no date";
  if (count > BVCurrencyUnitSDR + kMaxOtherRates) return "is damaged: it claims " + std::to_string(count) + " rates";
  constexpr auto kLatest = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::duration::max());
  if (accepted < 0 || accepted > kLatest.count()) return "is damaged: its time of acceptance is out of range";
  read.fetchedAt = std::chrono::system_clock::time_point(std::chrono::seconds(accepted));
  std::vector<std::string_view> names;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint16_t unit = 0;
    std::string name;
    std::uint64_t high = 0, low = 0;
    std::int16_t exponent = 0;
    std::int32_t listedOn = 0;
    std::uint32_t row = 0;
    if (!rates.get(unit) || (unit == kNamedRate && !rates.getText(name)) || !rates.get(high) || !rates.get(low) ||
        !rates.get(exponent) || !rates.get(listedOn) || !rates.get(row))
      return "is damaged: it ends inside rate " + std::to_string(i + 1) + " of " + std::to_string(count);
    ReportRate rate;
    try {
      rate.decimal = BVDecimalNumber::decimalNumberWithCoefficient(high, low, exponent, false);
    } catch (const std::exception&) {
      return "is damaged: rate " + std::to_string(i + 1) + " is no number";
    }
    if (rate.decimal.isZero()) return "is damaged: rate " + std::to_string(i + 1) + " is zero";
    rate.value = rate.decimal.doubleValue();
    if (unit != kNamedRate) {
      if (unit >= BVCurrencyUnitSDR || read.units[unit]) return "is damaged: rate " + std::to_string(i + 1) + " names no currency, or one twice";
      read.units[unit] = rate;
    } else {
      if (name.empty() || name.size() > kMaxNameBytes) return "is damaged: rate " + std::to_string(i + 1) + " has no name such as the store keeps";
      read.others.push_back({std::move(name), rate, listedOn, row});
    }
  }
  if (!rates.atEnd()) return "is damaged: it holds more than its rates";
  for (const RatesUpdate::Other& other : read.others) names.push_back(other.name);
  std::sort(names.begin(), names.end());
  if (std::adjacent_find(names.begin(), names.end()) != names.end()) return "is damaged: it names a currency twice";
  update = std::move(read);
  return {};
}

}  // namespace borvale::internal
