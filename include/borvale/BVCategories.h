/// @file
/// Every category the library offers, in the alphabetical order of their
/// classes, with its unit catalog and a factory for its converter.
///
///     for (const auto& category : borvale::BVCategories())
///       std::cout << category.catalog().name() << '\n';   // "acceleration", "angle", …
///     auto* length = borvale::BVFindCategory("length");
///     auto converter = length->makeConverter();
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "borvale/BVDimension.h"
#include "borvale/BVExport.h"
#include "borvale/BVUnitCatalog.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// One category: its names and units, and how to make its converter.
struct BVCategory {
  const BVUnitCatalog& (*catalog)();                     ///< The category's unit catalog.
  std::unique_ptr<BVUnitConverter> (*makeConverter)();  ///< A new converter of the category.
};

/// All 21 categories, in the alphabetical order of their classes.
BORVALE_EXPORT std::span<const BVCategory> BVCategories() noexcept;

/// What the category's units measure, as their declarations say:
/// BVDimension::length() for length, length/time² for acceleration, a plain
/// number for magnitude (its rows are the SI prefixes).
///
///     BVCategoryDimension(*BVFindCategory("velocity")).words()   // "length/time"
BORVALE_EXPORT BVDimension BVCategoryDimension(const BVCategory& category) noexcept;

/// The category named `name`: its catalog name ("length", "byte") or one of its
/// aliases ("data-size"), compared as unit names are (any case, with space,
/// underscore and hyphen alike: "Data_Size"); nullptr when none fits.
/// resolveCategory (BVUnitNames.h) also says why and suggests names.
BORVALE_EXPORT const BVCategory* BVFindCategory(std::string_view name) noexcept;

}  // namespace borvale
