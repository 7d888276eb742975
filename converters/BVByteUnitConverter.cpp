#include "borvale/BVByteUnitConverter.h"

#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In bits. Exact lookup tells "Mb" (megabit) from "MB" (megabyte); a name
// that fits both only when case is ignored ("mb", "KB") is ambiguous. The
// exbibyte's mantissa, 2^63, needs the unsigned range.
constexpr auto kTable = internal::categoryTable("bit", {
    {BVByteUnitBit, "bit"},
    {BVByteUnitCrumb, "crumb"},
    {BVByteUnitNibble, "nibble"},
    {BVByteUnitByte, "byte"},
    {BVByteUnitDecabit, "decabit"},
    {BVByteUnitHectobit, "hectobit"},
    {BVByteUnitKilobit, "kilobit"},
    {BVByteUnitMegabit, "megabit"},
    {BVByteUnitGigabit, "gigabit"},
    {BVByteUnitTerabit, "terabit"},
    {BVByteUnitPetabit, "petabit"},
    {BVByteUnitExabit, "exabit"},
    {BVByteUnitZettabit, "zettabit"},
    {BVByteUnitYottabit, "yottabit"},
    {BVByteUnitDecabyte, "decabyte"},
    {BVByteUnitHectobyte, "hectobyte"},
    {BVByteUnitKilobyte, "kilobyte"},
    {BVByteUnitMegabyte, "megabyte"},
    {BVByteUnitGigabyte, "gigabyte"},
    {BVByteUnitTerabyte, "terabyte"},
    {BVByteUnitPetabyte, "petabyte"},
    {BVByteUnitExabyte, "exabyte"},
    {BVByteUnitZettabyte, "zettabyte"},
    {BVByteUnitYottabyte, "yottabyte"},
    {BVByteUnitKibibit, "kibibit"},
    {BVByteUnitMebibit, "mebibit"},
    {BVByteUnitGibibit, "gibibit"},
    {BVByteUnitTebibit, "tebibit"},
    {BVByteUnitPebibit, "pebibit"},
    {BVByteUnitExbibit, "exbibit"},
    {BVByteUnitKibibyte, "kibibyte"},
    {BVByteUnitMebibyte, "mebibyte"},
    {BVByteUnitGibibyte, "gibibyte"},
    {BVByteUnitTebibyte, "tebibyte"},
    {BVByteUnitPebibyte, "pebibyte"},
    {BVByteUnitExbibyte, "exbibyte"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVByteUnitExbibyte));

constexpr BVUnitCatalog kCatalog{"byte", "data-size data", kTable.rows,
                             {.siMultiples = "bit byte", .binary = "bit byte"}};

}  // namespace

BVDecimalNumber BVByteUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVByteUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVByteUnitConverter> byteUnitConverter() { return std::make_unique<BVByteUnitConverter>(); }

}  // namespace borvale
