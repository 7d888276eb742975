"""Exact unit conversion: 38-digit decimal results that do not drift.

    >>> import borvale
    >>> from decimal import Decimal
    >>> borvale.convert(1, "mile", "km")
    Decimal('1.609344')
    >>> borvale.convert(Decimal("100"), "celsius", "fahrenheit")
    Decimal('212')
    >>> borvale.convert_many(["1", 2, Decimal("0.5")], "mile", "km")
    [Decimal('1.609344'), Decimal('3.218688'), Decimal('0.804672')]

Results are ``decimal.Decimal`` values built from the library's exact text, so
Python's decimal context (28 digits by default) never rounds them; it rounds
only the arithmetic done on them afterwards. Errors are ``ValueError``
subclasses carrying the library's reason (see ``borvale.BorvaleError``).

Currency converts through the IMF's rates, obtained as the borvale tool
obtains them (``borvale.obtain_rates``): a download, else the kept rates, else
the report shipped in this package, with a ``RatesDateWarning`` naming their
date when they are not today's download.
"""

from ._borvale import (
    Converter,
    Quantity,
    RatesInfo,
    Unit,
    __version__,
    convert,
    convert_many,
    load_rates_file,
    obtain_rates,
    parse_unit,
)
from ._errors import *  # noqa: F403 - the exceptions and warnings, as _errors.__all__ lists them
from ._errors import __all__ as _errors_all

__all__ = [
    "convert",
    "convert_many",
    "Converter",
    "Quantity",
    "Unit",
    "parse_unit",
    "obtain_rates",
    "load_rates_file",
    "RatesInfo",
    *_errors_all,
]
del _errors_all
