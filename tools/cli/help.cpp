#include "cli/help.h"

#include "borvale/BVVersion.h"

namespace borvale::cli {

const std::string_view kHelpText =
    "usage: borvale <category> <amount> <from> <to>\n"
    "       borvale list [<category> | --markdown]\n"
    "       borvale currency <amount> <from> <to>   (borvale currency --help)\n"
    "       borvale --batch\n"
    "       borvale --help | --version\n"
    "\n"
    "Converts an amount between two units of one category in exact 38-digit\n"
    "decimal arithmetic and prints the result in plain decimal notation.\n"
    "\n"
    "  <category>  a category name or alias, ignoring case (borvale list)\n"
    "  <amount>    a decimal number: 1, -2.5, .5, 1.5e6; read exactly\n"
    "  <from> <to> a unit by identifier or symbol (borvale list <category>):\n"
    "              exact first (\"Mb\" megabit, \"MB\" megabyte), then ignoring\n"
    "              case, with space or _ for -; or by index: a plain integer is\n"
    "              always an index, and one the category does not list (-1,\n"
    "              99) converts as the category's base unit\n"
    "\n"
    "  list              the categories and their aliases\n"
    "  list <category>   the units: index, identifier, symbols\n"
    "  list --markdown   every category's units as Markdown tables\n"
    "  --batch           reads \"<category> <amount> <from> <to>\" lines from\n"
    "                    standard input and writes one line for each, in order:\n"
    "                    the result, or \"error: <reason>\" for a bad line (the\n"
    "                    run goes on). A blank line gives an empty line and is\n"
    "                    not an error. Lines longer than 65536 bytes are errors.\n"
    "                    Answers are written as input arrives.\n"
    "\n"
    "Exit status: 0 success; 1 a conversion failed (result out of the decimal\n"
    "range), a batch line failed, or currency rates are unavailable; 2 bad\n"
    "arguments (unknown category or unit, an amount that is not a number,\n"
    "missing or extra arguments).\n"
    "\n"
    "examples:\n"
    "  borvale length 1 mile kilometre        1.609344\n"
    "  borvale area 1 acre square-foot        43560\n"
    "  borvale length 2 -1 9                  2 (index -1: as the metre)\n"
    "  printf 'length 36 inch foot\\n' | borvale --batch\n";

const std::string_view kVersionText = "borvale " BORVALE_VERSION "\n";

}  // namespace borvale::cli
