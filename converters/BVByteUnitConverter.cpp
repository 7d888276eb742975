#include "borvale/BVByteUnitConverter.h"

#include <iterator>

namespace borvale {
namespace {

// In bits. Exact lookup tells "Mb" (megabit) from "MB" (megabyte); a name
// that fits both only when case is ignored ("mb", "KB") is ambiguous. The
// exbibyte's mantissa, 2^63, needs the unsigned range.
constexpr BVUnitDescription kByteUnits[] = {
    {"bit", "b bits", {}},  // base unit
    {"crumb", "crumbs", {2, 0}},
    {"nibble", "nybble nibbles", {4, 0}},
    {"byte", "B bytes octet", {8, 0}},
    {"decabit", "dabit", {1, 1}},
    {"hectobit", "hbit", {1, 2}},
    {"kilobit", "kb kbit", {1, 3}},
    {"megabit", "Mb Mbit", {1, 6}},
    {"gigabit", "Gb Gbit", {1, 9}},
    {"terabit", "Tb Tbit", {1, 12}},
    {"petabit", "Pb Pbit", {1, 15}},
    {"exabit", "Eb Ebit", {1, 18}},
    {"zettabit", "Zb Zbit", {1, 21}},
    {"yottabit", "Yb Ybit", {1, 24}},
    {"decabyte", "daB", {8, 1}},
    {"hectobyte", "hB", {8, 2}},
    {"kilobyte", "kB", {8, 3}},
    {"megabyte", "MB", {8, 6}},
    {"gigabyte", "GB", {8, 9}},
    {"terabyte", "TB", {8, 12}},
    {"petabyte", "PB", {8, 15}},
    {"exabyte", "EB", {8, 18}},
    {"zettabyte", "ZB", {8, 21}},
    {"yottabyte", "YB", {8, 24}},
    {"kibibit", "Kib Kibit", {1024, 0}},
    {"mebibit", "Mib Mibit", {1048576, 0}},
    {"gibibit", "Gib Gibit", {1073741824, 0}},
    {"tebibit", "Tib Tibit", {1099511627776, 0}},
    {"pebibit", "Pib Pibit", {1125899906842624, 0}},
    {"exbibit", "Eib Eibit", {1152921504606846976, 0}},
    {"kibibyte", "KiB", {8192, 0}},
    {"mebibyte", "MiB", {8388608, 0}},
    {"gibibyte", "GiB", {8589934592, 0}},
    {"tebibyte", "TiB", {8796093022208, 0}},
    {"pebibyte", "PiB", {9007199254740992, 0}},
    {"exbibyte", "EiB", {9223372036854775808ULL, 0}},
};
static_assert(std::size(kByteUnits) == BVByteUnitExbibyte + 1);

constexpr BVUnitCatalog kCatalog{"byte", "data-size data", kByteUnits};

}  // namespace

BVDecimalNumber BVByteUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kByteUnits, unit);
}

const BVUnitCatalog& BVByteUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVByteUnitConverter> byteUnitConverter() { return std::make_unique<BVByteUnitConverter>(); }

}  // namespace borvale
