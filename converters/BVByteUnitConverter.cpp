#include "borvale/BVByteUnitConverter.h"

#include "core/internal/BVUnitTable.h"

namespace borvale {
namespace {

// In bits. Exact lookup tells "Mb" (megabit) from "MB" (megabyte); a name
// that fits both only when case is ignored ("mb", "KB") is ambiguous. The
// exbibyte's mantissa, 2^63, needs the unsigned range.
constexpr BVUnitDescription kByteUnits[] = {
    {BVByteUnitBit, "bit", "b", "bits", {}},  // base unit
    {BVByteUnitCrumb, "crumb", "", "crumbs", {2, 0}},
    {BVByteUnitNibble, "nibble", "", "nybble nibbles", {4, 0}},
    {BVByteUnitByte, "byte", "B", "bytes octet", {8, 0}},
    {BVByteUnitDecabit, "decabit", "", "dabit", {1, 1}},
    {BVByteUnitHectobit, "hectobit", "", "hbit", {1, 2}},
    {BVByteUnitKilobit, "kilobit", "kb", "kbit", {1, 3}},
    {BVByteUnitMegabit, "megabit", "Mb Mbit", "", {1, 6}},
    {BVByteUnitGigabit, "gigabit", "Gb Gbit", "", {1, 9}},
    {BVByteUnitTerabit, "terabit", "Tb Tbit", "", {1, 12}},
    {BVByteUnitPetabit, "petabit", "Pb Pbit", "", {1, 15}},
    {BVByteUnitExabit, "exabit", "Eb Ebit", "", {1, 18}},
    {BVByteUnitZettabit, "zettabit", "Zb Zbit", "", {1, 21}},
    {BVByteUnitYottabit, "yottabit", "Yb Ybit", "", {1, 24}},
    {BVByteUnitDecabyte, "decabyte", "daB", "", {8, 1}},
    {BVByteUnitHectobyte, "hectobyte", "hB", "", {8, 2}},
    {BVByteUnitKilobyte, "kilobyte", "kB", "", {8, 3}},
    {BVByteUnitMegabyte, "megabyte", "MB", "", {8, 6}},
    {BVByteUnitGigabyte, "gigabyte", "GB", "", {8, 9}},
    {BVByteUnitTerabyte, "terabyte", "TB", "", {8, 12}},
    {BVByteUnitPetabyte, "petabyte", "PB", "", {8, 15}},
    {BVByteUnitExabyte, "exabyte", "EB", "", {8, 18}},
    {BVByteUnitZettabyte, "zettabyte", "ZB", "", {8, 21}},
    {BVByteUnitYottabyte, "yottabyte", "YB", "", {8, 24}},
    {BVByteUnitKibibit, "kibibit", "Kib Kibit", "", {1024, 0}},
    {BVByteUnitMebibit, "mebibit", "Mib Mibit", "", {1048576, 0}},
    {BVByteUnitGibibit, "gibibit", "Gib Gibit", "", {1073741824, 0}},
    {BVByteUnitTebibit, "tebibit", "Tib Tibit", "", {1099511627776, 0}},
    {BVByteUnitPebibit, "pebibit", "Pib Pibit", "", {1125899906842624, 0}},
    {BVByteUnitExbibit, "exbibit", "Eib Eibit", "", {1152921504606846976, 0}},
    {BVByteUnitKibibyte, "kibibyte", "KiB", "", {8192, 0}},
    {BVByteUnitMebibyte, "mebibyte", "MiB", "", {8388608, 0}},
    {BVByteUnitGibibyte, "gibibyte", "GiB", "", {8589934592, 0}},
    {BVByteUnitTebibyte, "tebibyte", "TiB", "", {8796093022208, 0}},
    {BVByteUnitPebibyte, "pebibyte", "PiB", "", {9007199254740992, 0}},
    {BVByteUnitExbibyte, "exbibyte", "EiB", "", {9223372036854775808ULL, 0}},
};
static_assert(internal::rowsFollowEnumeration(kByteUnits, BVByteUnitExbibyte));

constexpr BVUnitCatalog kCatalog{"byte", "data-size data", kByteUnits,
                             {.siMultiples = "bit byte", .binary = "bit byte"}};

}  // namespace

BVDecimalNumber BVByteUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kByteUnits, unit);
}

const BVUnitCatalog& BVByteUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVByteUnitConverter> byteUnitConverter() { return std::make_unique<BVByteUnitConverter>(); }

}  // namespace borvale
