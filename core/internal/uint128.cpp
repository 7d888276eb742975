#include "core/internal/uint128.h"

namespace borvale::inline v1::internal {

namespace {

// One step of Knuth's algorithm D (TAOCP vol. 2, 4.3.1) for a two-limb
// divisor (v1, v0) whose top bit is set: (u2, u1, u0) / (v1, v0), given
// (u2, u1) < (v1, v0). Returns the quotient limb and leaves the remainder in
// (u1, u0). With only two divisor limbs the test against v0 makes the
// estimate exact, so no add-back step is needed.
inline std::uint64_t divStep(std::uint64_t u2, std::uint64_t& u1, std::uint64_t& u0, std::uint64_t v1,
                             std::uint64_t v0) {
  std::uint64_t qhat, rhat;
  bool rhatOverflow = false;
  if (u2 >= v1) {  // u2 == v1: the estimate would not fit a limb
    qhat = ~std::uint64_t{0};
    const u128 r = static_cast<u128>(u1) + v1;
    rhatOverflow = hi64(r) != 0;
    rhat = lo64(r);
  } else {
    qhat = div128by64(u2, u1, v1, rhat);
  }
  while (!rhatOverflow && static_cast<u128>(qhat) * v0 > makeU128(rhat, u0)) {
    --qhat;
    const u128 r = static_cast<u128>(rhat) + v1;
    rhatOverflow = hi64(r) != 0;
    rhat = lo64(r);
  }
  // The remainder is below the divisor, so it is exact modulo 2^128.
  const u128 rem = makeU128(rhat, u0) - static_cast<u128>(qhat) * v0;
  u1 = hi64(rem);
  u0 = lo64(rem);
  return qhat;
}

}  // namespace

u128 divLarge(const U256& n, u128 d, u128& rem) {
  // Shift so the divisor's top bit is set; the shifted dividend's fifth limb
  // is zero because the quotient fits 128 bits.
  const int sh = std::countl_zero(hi64(d));
  const u128 dn = d << sh;
  const std::uint64_t v1 = hi64(dn), v0 = lo64(dn);
  std::uint64_t u0 = n.w[0], u1 = n.w[1], u2 = n.w[2], u3 = n.w[3];
  if (sh != 0) {
    u3 = (u3 << sh) | (u2 >> (64 - sh));
    u2 = (u2 << sh) | (u1 >> (64 - sh));
    u1 = (u1 << sh) | (u0 >> (64 - sh));
    u0 <<= sh;
  }
  const std::uint64_t q1 = divStep(u3, u2, u1, v1, v0);
  const std::uint64_t q0 = divStep(u2, u1, u0, v1, v0);
  rem = makeU128(u1, u0) >> sh;
  return makeU128(q1, q0);
}

}  // namespace borvale::internal
