// The currency table: one row per BVCurrencyUnit, in index order.
//
//   name      the display name and first lookup key, as the 2012 edition of
//             the exchange-rate report spelled it ("U.S. Dollar")
//   spelling  today's edition's spelling, the second lookup key ("U.S. dollar");
//             for a currency the report dropped, the last spelling it used,
//             or the name when none is known
//   code      ISO 4217 ("USD"), also the unit's symbol in the catalog
//   id        the catalog identifier: the name in lower case, spaces as hyphens
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "borvale/BVCurrencyUnitConverter.h"

namespace borvale::internal {

struct BVCurrencyRow {
  std::string_view name;
  std::string_view spelling;
  std::string_view code;
  std::string_view id;
};

inline constexpr BVCurrencyRow BVCurrencyNames[] = {
    {"Euro", "Euro", "EUR", "euro"},
    {"Japanese Yen", "Japanese yen", "JPY", "japanese-yen"},
    {"U.K. Pound Sterling", "U.K. pound", "GBP", "u.k.-pound-sterling"},
    {"U.S. Dollar", "U.S. dollar", "USD", "u.s.-dollar"},
    {"Algerian Dinar", "Algerian dinar", "DZD", "algerian-dinar"},
    {"Argentine Peso", "Argentine Peso", "ARS", "argentine-peso"},  // dropped, no later spelling
    {"Australian Dollar", "Australian dollar", "AUD", "australian-dollar"},
    {"Bahrain Dinar", "Bahrain dinar", "BHD", "bahrain-dinar"},  // dropped
    {"Botswana Pula", "Botswana pula", "BWP", "botswana-pula"},
    {"Brazilian Real", "Brazilian real", "BRL", "brazilian-real"},
    {"Brunei Dollar", "Brunei dollar", "BND", "brunei-dollar"},
    {"Canadian Dollar", "Canadian dollar", "CAD", "canadian-dollar"},
    {"Chilean Peso", "Chilean peso", "CLP", "chilean-peso"},
    {"Chinese Yuan", "Chinese yuan", "CNY", "chinese-yuan"},
    {"Colombian Peso", "Colombian peso", "COP", "colombian-peso"},  // dropped
    {"Czech Koruna", "Czech koruna", "CZK", "czech-koruna"},
    {"Danish Krone", "Danish krone", "DKK", "danish-krone"},
    {"Hungarian Forint", "Hungarian forint", "HUF", "hungarian-forint"},  // dropped
    {"Icelandic Krona", "Icelandic krona", "ISK", "icelandic-krona"},     // dropped
    {"Indian Rupee", "Indian rupee", "INR", "indian-rupee"},
    {"Indonesian Rupiah", "Indonesian rupiah", "IDR", "indonesian-rupiah"},  // dropped
    {"Iranian Rial", "Iranian rial", "IRR", "iranian-rial"},                 // dropped
    {"Israeli New Sheqel", "Israeli New Shekel", "ILS", "israeli-new-sheqel"},
    {"Kazakhstani Tenge", "Kazakhstani tenge", "KZT", "kazakhstani-tenge"},  // dropped
    {"Korean Won", "Korean won", "KRW", "korean-won"},
    {"Kuwaiti Dinar", "Kuwaiti dinar", "KWD", "kuwaiti-dinar"},
    {"Libyan Dinar", "Libyan dinar", "LYD", "libyan-dinar"},  // dropped
    {"Malaysian Ringgit", "Malaysian ringgit", "MYR", "malaysian-ringgit"},
    {"Mauritian Rupee", "Mauritian rupee", "MUR", "mauritian-rupee"},
    {"Mexican Peso", "Mexican peso", "MXN", "mexican-peso"},
    {"Nepalese Rupee", "Nepalese rupee", "NPR", "nepalese-rupee"},  // dropped
    {"New Zealand Dollar", "New Zealand dollar", "NZD", "new-zealand-dollar"},
    {"Norwegian Krone", "Norwegian krone", "NOK", "norwegian-krone"},
    {"Rial Omani", "Omani rial", "OMR", "rial-omani"},
    {"Pakistani Rupee", "Pakistani rupee", "PKR", "pakistani-rupee"},  // dropped
    {"Nuevo Sol", "Peruvian sol", "PEN", "nuevo-sol"},
    {"Philippine Peso", "Philippine peso", "PHP", "philippine-peso"},
    {"Polish Zloty", "Polish zloty", "PLN", "polish-zloty"},
    {"Qatar Riyal", "Qatari riyal", "QAR", "qatar-riyal"},
    {"Russian Ruble", "Russian ruble", "RUB", "russian-ruble"},  // dropped
    {"Saudi Arabian Riyal", "Saudi Arabian riyal", "SAR", "saudi-arabian-riyal"},
    {"Singapore Dollar", "Singapore dollar", "SGD", "singapore-dollar"},
    {"South African Rand", "South African rand", "ZAR", "south-african-rand"},  // dropped
    {"Sri Lanka Rupee", "Sri Lankan rupee", "LKR", "sri-lanka-rupee"},          // dropped
    {"Swedish Krona", "Swedish krona", "SEK", "swedish-krona"},
    {"Swiss Franc", "Swiss franc", "CHF", "swiss-franc"},
    {"Thai Baht", "Thai baht", "THB", "thai-baht"},
    {"Trinidad And Tobago Dollar", "Trinidadian dollar", "TTD", "trinidad-and-tobago-dollar"},
    {"Tunisian Dinar", "Tunisian dinar", "TND", "tunisian-dinar"},  // dropped
    {"U.A.E. Dirham", "U.A.E. dirham", "AED", "u.a.e.-dirham"},
    {"Peso Uruguayo", "Uruguayan peso", "UYU", "peso-uruguayo"},
    {"Bolivar Fuerte", "Bolivar Fuerte", "VEF", "bolivar-fuerte"},  // dropped, no later spelling
    {"SDR", "SDR", "XDR", "sdr"},                                  // base unit, never looked up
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
