#include "borvale/BVByteUnitConverter.h"

#include "core/internal/BVUnitTable.h"

namespace borvale::inline v1 {
namespace {

// In bits. Exact lookup tells "Mb" (megabit) from "MB" (megabyte); a name
// that fits both only when case is ignored ("mb", "KB") is ambiguous. The
// exbibyte's mantissa, 2^63, needs the unsigned range.
constexpr BVUnitDescription kByteUnits[] = {
    {BVByteUnitBit, "bit", "b", "bits", {}, "base unit"},
    {BVByteUnitCrumb, "crumb", "", "crumbs", {2, 0}, "2 bit"},
    {BVByteUnitNibble, "nibble", "", "nybble nibbles", {4, 0}, "4 bit"},
    {BVByteUnitByte, "byte", "B", "bytes octet", {8, 0}, "8 bit"},
    {BVByteUnitDecabit, "decabit", "", "dabit", {1, 1}, "10 bit"},
    {BVByteUnitHectobit, "hectobit", "", "hbit", {1, 2}, "100 bit"},
    {BVByteUnitKilobit, "kilobit", "kb", "kbit", {1, 3}, "1000 bit"},
    {BVByteUnitMegabit, "megabit", "Mb Mbit", "", {1, 6}, "1000 kb"},
    {BVByteUnitGigabit, "gigabit", "Gb Gbit", "", {1, 9}, "1000 Mb"},
    {BVByteUnitTerabit, "terabit", "Tb Tbit", "", {1, 12}, "1000 Gb"},
    {BVByteUnitPetabit, "petabit", "Pb Pbit", "", {1, 15}, "1000 Tb"},
    {BVByteUnitExabit, "exabit", "Eb Ebit", "", {1, 18}, "1000 Pb"},
    {BVByteUnitZettabit, "zettabit", "Zb Zbit", "", {1, 21}, "1000 Eb"},
    {BVByteUnitYottabit, "yottabit", "Yb Ybit", "", {1, 24}, "1000 Zb"},
    {BVByteUnitDecabyte, "decabyte", "daB", "", {8, 1}, "10 B"},
    {BVByteUnitHectobyte, "hectobyte", "hB", "", {8, 2}, "100 B"},
    {BVByteUnitKilobyte, "kilobyte", "kB", "", {8, 3}, "1000 B"},
    {BVByteUnitMegabyte, "megabyte", "MB", "", {8, 6}, "1000 kB"},
    {BVByteUnitGigabyte, "gigabyte", "GB", "", {8, 9}, "1000 MB"},
    {BVByteUnitTerabyte, "terabyte", "TB", "", {8, 12}, "1000 GB"},
    {BVByteUnitPetabyte, "petabyte", "PB", "", {8, 15}, "1000 TB"},
    {BVByteUnitExabyte, "exabyte", "EB", "", {8, 18}, "1000 PB"},
    {BVByteUnitZettabyte, "zettabyte", "ZB", "", {8, 21}, "1000 EB"},
    {BVByteUnitYottabyte, "yottabyte", "YB", "", {8, 24}, "1000 ZB"},
    {BVByteUnitKibibit, "kibibit", "Kib Kibit", "", {1024, 0}, "1024 bit"},
    {BVByteUnitMebibit, "mebibit", "Mib Mibit", "", {1048576, 0}, "1024 Kib"},
    {BVByteUnitGibibit, "gibibit", "Gib Gibit", "", {1073741824, 0}, "1024 Mib"},
    {BVByteUnitTebibit, "tebibit", "Tib Tibit", "", {1099511627776, 0}, "1024 Gib"},
    {BVByteUnitPebibit, "pebibit", "Pib Pibit", "", {1125899906842624, 0}, "1024 Tib"},
    {BVByteUnitExbibit, "exbibit", "Eib Eibit", "", {1152921504606846976, 0}, "1024 Pib"},
    {BVByteUnitKibibyte, "kibibyte", "KiB", "", {8192, 0}, "1024 B"},
    {BVByteUnitMebibyte, "mebibyte", "MiB", "", {8388608, 0}, "1024 KiB"},
    {BVByteUnitGibibyte, "gibibyte", "GiB", "", {8589934592, 0}, "1024 MiB"},
    {BVByteUnitTebibyte, "tebibyte", "TiB", "", {8796093022208, 0}, "1024 GiB"},
    {BVByteUnitPebibyte, "pebibyte", "PiB", "", {9007199254740992, 0}, "1024 TiB"},
    {BVByteUnitExbibyte, "exbibyte", "EiB", "", {9223372036854775808ULL, 0}, "1024 PiB"},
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
