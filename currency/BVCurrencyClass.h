// The currency converter class's first use, once per process, for the code
// that supplies rates itself (BVCurrencyRateSources):
//
//   internal::initializeCurrencyClass(BVFirstUse::suppliedRates);  // the store, no download
//   internal::publishUpdate(rates);
//
// An ordinary first use (a converter, a class operation) also starts the
// first download in the background. Whichever comes first wins; later calls
// do nothing.
#pragma once

namespace borvale::inline v1::internal {

enum class BVFirstUse { ordinary, suppliedRates };

void initializeCurrencyClass(BVFirstUse use);

}  // namespace borvale::internal
