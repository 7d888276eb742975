// A linear conversion on an existing converter, and a successful unit
// lookup by name, allocate nothing: the batch mode's speed relies on it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "borvale/BVAreaUnitConverter.h"
#include "borvale/BVDecimalNumber.h"
#include "borvale/BVCategories.h"
#include "borvale/BVLengthUnitConverter.h"
#include "borvale/BVUnitNames.h"
#include "borvale/BVNumber.h"
#include "quantity/internal/BVNameLookup.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Every allocation of the program is counted; the tests look at the count
// across the code under test only.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace borvale {
namespace {

template <class F>
long allocationsDuring(F&& f) {
  const long before = allocations.load();
  f();
  return allocations.load() - before;
}

TEST(ConversionAllocation, LinearConversionOnExistingConverterAllocatesNothing) {
  const auto length = lengthUnitConverter();
  const auto area = areaUnitConverter();
  const BVNumber miles(BVDecimalNumber::decimalNumberWithString("123456.789"));
  const BVNumber acres(BVDecimalNumber::decimalNumberWithString("2.5"));
  BVNumber result, other;
  EXPECT_EQ(allocationsDuring([&] {
              result = length->convertNumber(miles, BVLengthUnitMile, BVLengthUnitKilometre);
              other = area->convertNumber(acres, BVAreaUnitAcre, BVAreaUnitSquareFoot);
            }),
            0);
  EXPECT_EQ(result.decimalValue().stringValue(), "198684.442636416");
  EXPECT_EQ(other.decimalValue().stringValue(), "108900");
}

TEST(ConversionAllocation, ArithmeticAndTextOutputAllocateNothing) {
  const BVDecimalNumber amount = BVDecimalNumber::decimalNumberWithString("36");
  char text[BVDecimalNumber::kMaxStringLength + 1];
  char* end = nullptr;
  EXPECT_EQ(allocationsDuring([&] {
              BVDecimalNumber parsed;
              const bool ok = BVDecimalNumber::parse("1234567.891", parsed);
              const BVDecimalNumber value = (amount * BVLengthUnitConverter::multiplierForUnit(BVLengthUnitFoot) +
                                             (ok ? parsed : BVDecimalNumber())) /
                                            BVLengthUnitConverter::multiplierForUnit(BVLengthUnitInch);
              end = value.toChars(text, text + sizeof text);
            }),
            0);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(std::string(text, end), "48605467.078740157480314960629921259843");
}

TEST(ConversionAllocation, SuccessfulLookupByNameAllocatesNothing) {
  const auto& catalog = BVLengthUnitConverter::unitCatalog();
  std::uint64_t sum = 0;
  EXPECT_EQ(allocationsDuring([&] {
              for (const char* name : {"mi", "mile", "KILOMETRE", "Nautical Mile UK", "angstrom"})
                sum += catalog.find(name).index;
            }),
            0);
  EXPECT_EQ(sum, std::uint64_t{BVLengthUnitMile + BVLengthUnitMile + BVLengthUnitKilometre +
                               BVLengthUnitNauticalMileUK + BVLengthUnitAngstrom});
}

// So is a name that the library resolves: plurals, spellings and prefixes
// compare in place, once the index of names has been built by a first
// resolution.
TEST(ConversionAllocation, SuccessfulResolutionAllocatesNothing) {
  const BVCategory& length = *BVFindCategory("length");
  ASSERT_TRUE(resolveUnit("mile"));
  std::uint64_t sum = 0;
  EXPECT_EQ(allocationsDuring([&] {
              for (const char* name : {"feet", "Kilometers", "nm", "\u00B5m", "Gm", "nanometres"})
                sum += resolveUnit(length, name).unit.index;
            }),
            0);
  EXPECT_EQ(sum, std::uint64_t{BVLengthUnitFoot + BVLengthUnitKilometre + 4 * BVLengthUnitMetre});
}

// And the lookup of one name across every category that unit expressions
// make for each of their names (a qualified name, "US gallon", picks among
// candidates, which it collects).
TEST(ConversionAllocation, SuccessfulLookUpAcrossCategoriesAllocatesNothing) {
  ASSERT_TRUE(resolveUnit("mile"));
  std::uint64_t sum = 0;
  EXPECT_EQ(allocationsDuring([&] {
              for (const char* name : {"km", "feet", "kPa", "h", "\u00B5s", "square metres"})
                sum += internal::lookUpUnitName(name, {.barePrefixes = false}).unit.index;
            }),
            0);
  EXPECT_GT(sum, 0u);
}

}  // namespace
}  // namespace borvale
