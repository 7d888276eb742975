#include "borvale/BVDeclaredUnits.h"

#include <array>
#include <cstddef>

#include "units/BVUnits.h"

namespace borvale::inline v1 {
namespace {

// The public view of each declaration, built by the compiler beside the
// declarations themselves, in their order.
constexpr std::size_t kCount = std::size(internal::kUnitDeclarations);

constexpr std::array<BVUnitInfo, kCount> infoOfAll() {
  std::array<BVUnitInfo, kCount> all{};
  for (std::size_t i = 0; i < kCount; ++i) {
    const internal::BVUnitDeclaration& d = internal::kUnitDeclarations[i];
    all[i] = {d.group, d.identifier, d.symbols, d.names, d.definition, d.source, {}};
  }
  return all;
}

// The dimensions come from the evaluated declarations, which the units layer
// holds already; filled in once, on first use.
std::array<BVUnitInfo, kCount> withDimensions() {
  std::array<BVUnitInfo, kCount> all = infoOfAll();
  const std::span<const internal::BVDeclaredUnit> declared = internal::declaredUnits();
  for (std::size_t i = 0; i < kCount; ++i) all[i].dimension = declared[i].dimension;
  return all;
}

const std::array<BVUnitInfo, kCount>& infos() noexcept {
  static const std::array<BVUnitInfo, kCount> all = withDimensions();
  return all;
}

}  // namespace

std::span<const BVUnitInfo> BVDeclaredUnits() noexcept { return infos(); }

const BVUnitInfo* BVFindDeclaredUnit(std::string_view identifier) noexcept {
  const internal::BVDeclaredUnit* found = internal::findDeclaredUnit(identifier);
  if (found == nullptr) return nullptr;
  return &infos()[static_cast<std::size_t>(found - internal::declaredUnits().data())];
}

}  // namespace borvale
