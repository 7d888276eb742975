// The currency table: one row per BVCurrencyUnit, in index order.
//
//   name      the display name and first lookup key, as the 2012 edition of
//             the exchange-rate report spelled it ("U.S. Dollar")
//   spelling  today's edition's spelling, the second lookup key ("U.S. dollar");
//             for a currency the report dropped, the last spelling it used,
//             or the name when none is known
//   code      ISO 4217 ("USD"), also the unit's symbol in the catalog
//   id        the catalog identifier: the name in lower case, spaces as hyphens
//   minorUnit ISO 4217's minor unit: the decimals an amount is written with
//             (2 for cents, 0 for the yen, 3 for the Kuwaiti dinar's fils);
//             -1 where it has none (the SDR)
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "borvale/BVCurrencyUnitConverter.h"

namespace borvale::inline v1::internal {

struct BVCurrencyRow {
  std::string_view name;
  std::string_view spelling;
  std::string_view code;
  std::string_view id;
  int minorUnit;
};

inline constexpr BVCurrencyRow BVCurrencyNames[] = {
    {"Euro", "Euro", "EUR", "euro", 2},
    {"Japanese Yen", "Japanese yen", "JPY", "japanese-yen", 0},
    {"U.K. Pound Sterling", "U.K. pound", "GBP", "u.k.-pound-sterling", 2},
    {"U.S. Dollar", "U.S. dollar", "USD", "u.s.-dollar", 2},
    {"Algerian Dinar", "Algerian dinar", "DZD", "algerian-dinar", 2},
    {"Argentine Peso", "Argentine Peso", "ARS", "argentine-peso", 2},  // dropped, no later spelling
    {"Australian Dollar", "Australian dollar", "AUD", "australian-dollar", 2},
    {"Bahrain Dinar", "Bahrain dinar", "BHD", "bahrain-dinar", 3},  // dropped
    {"Botswana Pula", "Botswana pula", "BWP", "botswana-pula", 2},
    {"Brazilian Real", "Brazilian real", "BRL", "brazilian-real", 2},
    {"Brunei Dollar", "Brunei dollar", "BND", "brunei-dollar", 2},
    {"Canadian Dollar", "Canadian dollar", "CAD", "canadian-dollar", 2},
    {"Chilean Peso", "Chilean peso", "CLP", "chilean-peso", 0},
    {"Chinese Yuan", "Chinese yuan", "CNY", "chinese-yuan", 2},
    {"Colombian Peso", "Colombian peso", "COP", "colombian-peso", 2},  // dropped
    {"Czech Koruna", "Czech koruna", "CZK", "czech-koruna", 2},
    {"Danish Krone", "Danish krone", "DKK", "danish-krone", 2},
    {"Hungarian Forint", "Hungarian forint", "HUF", "hungarian-forint", 2},  // dropped
    {"Icelandic Krona", "Icelandic krona", "ISK", "icelandic-krona", 0},     // dropped
    {"Indian Rupee", "Indian rupee", "INR", "indian-rupee", 2},
    {"Indonesian Rupiah", "Indonesian rupiah", "IDR", "indonesian-rupiah", 2},  // dropped
    {"Iranian Rial", "Iranian rial", "IRR", "iranian-rial", 2},                 // dropped
    {"Israeli New Sheqel", "Israeli New Shekel", "ILS", "israeli-new-sheqel", 2},
    {"Kazakhstani Tenge", "Kazakhstani tenge", "KZT", "kazakhstani-tenge", 2},  // dropped
    {"Korean Won", "Korean won", "KRW", "korean-won", 0},
    {"Kuwaiti Dinar", "Kuwaiti dinar", "KWD", "kuwaiti-dinar", 3},
    {"Libyan Dinar", "Libyan dinar", "LYD", "libyan-dinar", 3},  // dropped
    {"Malaysian Ringgit", "Malaysian ringgit", "MYR", "malaysian-ringgit", 2},
    {"Mauritian Rupee", "Mauritian rupee", "MUR", "mauritian-rupee", 2},
    {"Mexican Peso", "Mexican peso", "MXN", "mexican-peso", 2},
    {"Nepalese Rupee", "Nepalese rupee", "NPR", "nepalese-rupee", 2},  // dropped
    {"New Zealand Dollar", "New Zealand dollar", "NZD", "new-zealand-dollar", 2},
    {"Norwegian Krone", "Norwegian krone", "NOK", "norwegian-krone", 2},
    {"Rial Omani", "Omani rial", "OMR", "rial-omani", 3},
    {"Pakistani Rupee", "Pakistani rupee", "PKR", "pakistani-rupee", 2},  // dropped
    {"Nuevo Sol", "Peruvian sol", "PEN", "nuevo-sol", 2},
    {"Philippine Peso", "Philippine peso", "PHP", "philippine-peso", 2},
    {"Polish Zloty", "Polish zloty", "PLN", "polish-zloty", 2},
    {"Qatar Riyal", "Qatari riyal", "QAR", "qatar-riyal", 2},
    {"Russian Ruble", "Russian ruble", "RUB", "russian-ruble", 2},  // dropped
    {"Saudi Arabian Riyal", "Saudi Arabian riyal", "SAR", "saudi-arabian-riyal", 2},
    {"Singapore Dollar", "Singapore dollar", "SGD", "singapore-dollar", 2},
    {"South African Rand", "South African rand", "ZAR", "south-african-rand", 2},  // dropped
    {"Sri Lanka Rupee", "Sri Lankan rupee", "LKR", "sri-lanka-rupee", 2},          // dropped
    {"Swedish Krona", "Swedish krona", "SEK", "swedish-krona", 2},
    {"Swiss Franc", "Swiss franc", "CHF", "swiss-franc", 2},
    {"Thai Baht", "Thai baht", "THB", "thai-baht", 2},
    {"Trinidad And Tobago Dollar", "Trinidadian dollar", "TTD", "trinidad-and-tobago-dollar", 2},
    {"Tunisian Dinar", "Tunisian dinar", "TND", "tunisian-dinar", 3},  // dropped
    {"U.A.E. Dirham", "U.A.E. dirham", "AED", "u.a.e.-dirham", 2},
    {"Peso Uruguayo", "Uruguayan peso", "UYU", "peso-uruguayo", 2},
    {"Bolivar Fuerte", "Bolivar Fuerte", "VEF", "bolivar-fuerte", 2},  // dropped, no later spelling
    {"SDR", "SDR", "XDR", "sdr", -1},                                  // base unit, never looked up
};
static_assert(std::size(BVCurrencyNames) == BVCurrencyUnitSDR + 1);

// The identifier column is the name column in lower case with hyphens for
// spaces; checked here so that the two can never drift apart.
constexpr bool identifierFitsName(const BVCurrencyRow& row) {
  if (row.id.size() != row.name.size()) return false;
  for (std::size_t i = 0; i < row.name.size(); ++i) {
    char c = row.name[i];
    if (c == ' ') c = '-';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (row.id[i] != c) return false;
  }
  return true;
}
constexpr bool identifiersFitNames() {
  for (const BVCurrencyRow& row : BVCurrencyNames)
    if (!identifierFitsName(row)) return false;
  return true;
}
static_assert(identifiersFitNames());

}  // namespace borvale::internal
