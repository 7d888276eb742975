"""The exceptions and warnings of borvale.

Every error is a ``ValueError``: code that already catches bad input that way
keeps working. ``str(error)`` is the library's one-line reason, also kept as
``error.reason``; the other attributes say what the reason says, for programs.

    >>> import borvale
    >>> try:
    ...     borvale.convert("1 kg/mlie", "kg/km")
    ... except borvale.UnknownUnitError as error:
    ...     error.name, error.position, error.suggestions[0]
    ('mlie', 5, 'mile')

The classes are plain Python, so they pickle (a Dask or Spark worker's error
reaches the client whole).
"""

__all__ = [
    "BorvaleError",
    "UnknownUnitError",
    "AmbiguousUnitError",
    "DimensionalityError",
    "ExpressionError",
    "AmountError",
    "OutOfRangeError",
    "RateUnavailableError",
    "ReciprocalConversionWarning",
    "UnitNoteWarning",
    "RatesDateWarning",
]


class BorvaleError(ValueError):
    """A conversion that could not be done, and why.

    ``reason`` is the library's one-line reason. ``index`` is the position of
    the value in the iterable given to ``convert_many`` or ``Converter.many``,
    else None; the message then starts with it (``values[3]: ...``).
    """

    def __init__(self, reason, *, index=None):
        super().__init__(reason if index is None else f"values[{index}]: {reason}")
        self.reason = reason
        self.index = index


class UnknownUnitError(BorvaleError):
    """No unit has the name ``name``; ``suggestions`` are the identifiers of
    the nearest units, best first (possibly none). ``expression`` is the text
    read, ``position`` the offset of the name in it.

        in "kg/mlie" at character 4: unknown unit "mlie"; did you mean mile (mi, miles) in length?
    """

    def __init__(self, reason, name=None, suggestions=(), expression=None, position=None, **kwargs):
        super().__init__(reason, **kwargs)
        self.name = name
        self.suggestions = list(suggestions)
        self.expression = expression
        self.position = position


class AmbiguousUnitError(BorvaleError):
    """The name ``name`` fits several units, ``candidates`` (their
    identifiers); nothing is guessed. ``expression`` and ``position`` as for
    UnknownUnitError.

        ambiguous mass unit "dram": dram-apothecaries (dr, dram) or dram-avoirdupois (dr, dram)
    """

    def __init__(self, reason, name=None, candidates=(), expression=None, position=None, **kwargs):
        super().__init__(reason, **kwargs)
        self.name = name
        self.candidates = list(candidates)
        self.expression = expression
        self.position = position


class DimensionalityError(BorvaleError):
    """The two units measure different things: ``from_units`` and ``to_units``
    as given, ``from_dimension`` and ``to_dimension`` in words. Also raised,
    with ``reciprocal`` true, for units of reciprocal dimensions (mpg and
    L/100 km) converted with ``strict=True``.

        m/s is length/time, kg is mass
    """

    def __init__(self, reason, from_units=None, to_units=None, from_dimension=None, to_dimension=None,
                 reciprocal=False, **kwargs):
        super().__init__(reason, **kwargs)
        self.from_units = from_units
        self.to_units = to_units
        self.from_dimension = from_dimension
        self.to_dimension = to_dimension
        self.reciprocal = reciprocal


class ExpressionError(BorvaleError):
    """Text that is not a unit expression, a quantity or a question:
    ``expression`` is the text, ``position`` the offset of the token where it
    goes wrong and ``length`` its length (0 at the end of the text).

        in "kg/m^x" at character 6: unexpected "x" after "^"
    """

    def __init__(self, reason, expression=None, position=None, length=None, **kwargs):
        super().__init__(reason, **kwargs)
        self.expression = expression
        self.position = position
        self.length = length


class AmountError(BorvaleError):
    """An amount that is not a number, or outside the 38-digit range:

        amount "1,5" is not a number; write it like 12.5, -3 or 1.5e6
    """

    def __init__(self, reason, amount=None, **kwargs):
        super().__init__(reason, **kwargs)
        self.amount = amount


class OutOfRangeError(BorvaleError):
    """A result outside the 38-digit decimal range (about 1e-165 to 1e165)."""


class RateUnavailableError(BorvaleError):
    """A currency without an exchange rate: ``currency`` is its ISO 4217 code,
    ``report_date`` the date of the report in force (empty when none).

        no exchange rate for Iranian Rial (IRR) in the report of December 08, 2026
    """

    def __init__(self, reason, currency=None, report_date=None, **kwargs):
        super().__init__(reason, **kwargs)
        self.currency = currency
        self.report_date = report_date


class ReciprocalConversionWarning(UserWarning):
    """The two units' dimensions are each other's reciprocal (mpg and
    L/100 km), and the value was converted as 1/(x·factor). Pass
    ``strict=True`` to refuse such conversions instead."""


class UnitNoteWarning(UserWarning):
    """A note on how the library read a unit: a default it took for a name
    that means more than one unit, and the like."""


class RatesDateWarning(UserWarning):
    """The exchange rates in force are not a download of today: the kept
    rates, or the report shipped with Borvale, or rates more than a month old.
    The message names their date, also kept as ``report_date``; ``kind`` says
    what happened ("not-refreshed", "shipped-report", "stale-rates",
    "cache-ignored", "not-kept", "older-download")."""

    def __init__(self, message, kind=None, report_date=None):
        super().__init__(message)
        self.kind = kind
        self.report_date = report_date
