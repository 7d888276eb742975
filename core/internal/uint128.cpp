#include "core/internal/uint128.h"

namespace borvale::internal {

// Knuth, TAOCP vol. 2, 4.3.1, algorithm D, for a two-limb divisor: the
// divisor is shifted so its top bit is set, which keeps every estimated
// quotient limb at most two too large.
u128 divLarge(const U256& n, u128 d, u128& rem) {
  const int sh = std::countl_zero(hi64(d));
  const u128 dn = d << sh;
  const std::uint64_t v1 = hi64(dn), v0 = lo64(dn);

  std::uint64_t u[5];
  if (sh == 0) {
    for (int i = 0; i < 4; ++i) u[i] = n.w[i];
    u[4] = 0;
  } else {
    u[0] = n.w[0] << sh;
    for (int i = 1; i < 4; ++i) u[i] = (n.w[i] << sh) | (n.w[i - 1] >> (64 - sh));
    u[4] = n.w[3] >> (64 - sh);
  }

  std::uint64_t q[3] = {0, 0, 0};
  for (int j = 2; j >= 0; --j) {
    std::uint64_t qhat, rhat;
    bool rhatOverflow = false;
    if (u[j + 2] >= v1) {
      qhat = ~std::uint64_t{0};
      const u128 r = static_cast<u128>(u[j + 1]) + v1;
      rhatOverflow = hi64(r) != 0;
      rhat = lo64(r);
    } else {
      qhat = div128by64(u[j + 2], u[j + 1], v1, rhat);
    }
    while (!rhatOverflow && static_cast<u128>(qhat) * v0 > makeU128(rhat, u[j])) {
      --qhat;
      const u128 r = static_cast<u128>(rhat) + v1;
      rhatOverflow = hi64(r) != 0;
      rhat = lo64(r);
    }

    const u128 p0 = static_cast<u128>(qhat) * v0;
    const u128 p1 = static_cast<u128>(qhat) * v1 + hi64(p0);
    u128 t = static_cast<u128>(u[j]) - lo64(p0);
    u[j] = lo64(t);
    std::uint64_t borrow = hi64(t) != 0 ? 1 : 0;
    t = static_cast<u128>(u[j + 1]) - lo64(p1) - borrow;
    u[j + 1] = lo64(t);
    borrow = hi64(t) != 0 ? 1 : 0;
    t = static_cast<u128>(u[j + 2]) - hi64(p1) - borrow;
    u[j + 2] = lo64(t);
    borrow = hi64(t) != 0 ? 1 : 0;
    if (borrow != 0) {  // qhat was one too large: add the divisor back
      --qhat;
      t = static_cast<u128>(u[j]) + v0;
      u[j] = lo64(t);
      t = static_cast<u128>(u[j + 1]) + v1 + hi64(t);
      u[j + 1] = lo64(t);
      u[j + 2] += hi64(t);
    }
    q[j] = qhat;
  }
  rem = makeU128(u[1], u[0]) >> sh;
  return makeU128(q[1], q[0]);
}

}  // namespace borvale::internal
