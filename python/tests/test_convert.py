"""convert, Converter and convert_many: results checked against the units'
definitions, every form of the call, every kind of amount and of iterable,
reciprocal units."""

import decimal
import pickle
import sys
import warnings
from decimal import Decimal
from fractions import Fraction

import pytest

import borvale
from conftest import rounded

# (amount, from, to, result), the results from the definitions: a mile is
# 5280 ft of 0.3048 m; an acre 1/640 of a square mile; a kilowatt-hour 1000 W
# for 3600 s; Fahrenheit is 9/5 Celsius plus 32; g0 is 9.80665 m/s²; a
# pound-force g0 × 0.45359237 kg.
DEFINED = [
    (1, "mile", "km", "1.609344"),
    (36, "inch", "foot", "3"),
    (1, "acre", "square-foot", "43560"),
    (1, "kWh", "J", "3600000"),
    (100, "celsius", "fahrenheit", "212"),
    (-40, "degC", "degF", "-40"),
    (1, "GiB", "MiB", "1024"),
    (1, "kg m/s", "g cm/s", "100000"),
    (10, "m/s", "km/h", "36"),
    (1, "g/cm³", "kg/m³", "1000"),
    (1, "lbf", "N", "4.4482216152605"),
    (18, "kWh/100 km", "Wh/km", "180"),
    (10, "Δ°C", "Δ°F", "18"),
    (2, "J/(kg K)", "J/(g K)", "0.002"),
    (3000, "rpm", "Hz", "50"),
]


@pytest.mark.parametrize("amount, source, target, result", DEFINED)
def test_results_follow_the_definitions(amount, source, target, result):
    assert borvale.convert(amount, source, target) == Decimal(result)
    assert borvale.Converter(source, target)(amount, as_str=True) == result
    assert borvale.convert(f"{amount} {source}", target) == Decimal(result)
    assert borvale.convert(f"{amount} {source} to {target}") == Decimal(result)


# The forms of convert, each the same conversion.
FORMS = [
    ("1 mile", "km"),
    (1, "mile", "km"),
    ("1", borvale.parse_unit("mile"), borvale.parse_unit("km")),
    (borvale.Quantity("1 mile"), "km"),
    ("1 mile in km",),
    ("1 mile km",),
]


@pytest.mark.parametrize("arguments", FORMS, ids=repr)
def test_every_form_of_convert_agrees(arguments):
    assert borvale.convert(*arguments) == Decimal("1.609344")


# Every kind of amount, each exact: a float at its shortest repr, every digit
# of a long int or Decimal, a Fraction's quotient rounded once at the end.
AMOUNTS = [
    (Decimal("2.5"), "4.02336"),
    (Decimal("25E-1"), "4.02336"),
    ("2.5", "4.02336"),
    ("-1.5e3", "-2414.016"),
    (2, "3.218688"),
    (10**40, "16093440000000000000000000000000000000000"),
    (0.1, "0.1609344"),
    (Fraction(6, 2), "4.828032"),
    (Fraction(1, 3), "0.536448"),
    (Fraction(-1, 7), rounded(Fraction(-1609344, 7000000))),
    (Decimal("1.00000000000000000000000000000000000000000000001"), "1.609344"),
]


@pytest.mark.parametrize("amount, result", AMOUNTS)
def test_amounts_are_read_exactly(amount, result):
    value = borvale.convert(amount, "mile", "km")
    assert isinstance(value, Decimal)
    assert value == Decimal(result)
    assert borvale.convert_many([amount], "mile", "km") == [value]


def test_a_fraction_stays_exact_through_the_conversion():
    assert borvale.convert(Fraction(1, 3), "ft", "in") == 4
    assert borvale.convert("1/3 ft", "in") == 4
    assert borvale.convert_many([Fraction(1, 3), Fraction(2, 3)], "ft", "in") == [4, 8]
    # 10**40 + 1 has 41 digits: exact until the result is rounded.
    assert borvale.convert(10**40 + 1, "mm", "m") == Decimal(10**37)
    # 39 digits of psi in kPa: exactly 8.51…720076E+38; rounded on reading as well, 8.51…720077E+38.
    for amount in ("123456789012345678901234567890123456789", Decimal("123456789012345678901234567890123456789")):
        assert borvale.convert(amount, "psi", "kPa") == Decimal("8.5120459643401798666693084572478720076E+38")


class Index:
    """An integer-like object, as numpy's integers are."""

    def __index__(self):
        return 7


def test_integer_likes_convert_as_integers():
    assert borvale.convert(Index(), "foot", "inch") == 84


@pytest.mark.parametrize("amount", [True, None, [1], 1j, object()])
def test_other_types_are_refused(amount):
    with pytest.raises(TypeError, match="amount"):
        borvale.convert(amount, "mile", "km")


def test_results_keep_their_digits_whatever_the_context():
    # 1 inch is 1/63360 mile: 38 significant digits, more than Python's 28.
    with decimal.localcontext() as context:
        context.prec = 5
        value = borvale.convert(1, "inch", "mile")
    assert str(value) == "0.000015782828282828282828282828282828282828"
    assert value.adjusted() == -5 and len(value.as_tuple().digits) == 38


def test_integral_results_print_as_integers():
    assert repr(borvale.convert(1, "kilowatt-hour", "joule")) == "Decimal('3600000')"


def test_a_target_in_parts_gives_each_part():
    # 1.83 m is 1.83/0.0254 = 72.047244… in: 6 ft and the rest in inches.
    with decimal.localcontext() as context:
        context.prec = 60
        rest = Decimal("1.83") / Decimal("0.0254") - 72
    feet, inches = borvale.convert("1.83 m", "ft;in")
    assert feet == 6 and inches == rounded(rest)
    assert borvale.convert("1.83 m ft+in") == [feet, inches]


def test_reciprocal_units_convert_with_a_warning_or_refuse():
    # A mile is 1.609344 km and a US gallon 3.785411784 L, so 30 mpg is
    # 100 × 3.785411784 / (30 × 1.609344) L per 100 km.
    litres = rounded(100 * Fraction("3.785411784") / (30 * Fraction("1.609344")))
    with pytest.warns(borvale.ReciprocalConversionWarning, match="reciprocal conversion"):
        assert borvale.convert(30, "mpg", "L/100 km") == litres
    with pytest.warns(borvale.ReciprocalConversionWarning):
        to_litres = borvale.Converter("km/L", "L/100 km")
    assert to_litres.reciprocal and to_litres.many([20, 25, 8]) == [5, 4, Decimal("12.5")]
    with pytest.raises(borvale.DimensionalityError) as raised:
        borvale.convert(30, "mpg", "L/100 km", strict=True)
    assert raised.value.reciprocal
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert not borvale.Converter("L/km", "L/100 km").reciprocal  # one dimension: no warning


def test_a_default_taken_for_a_name_of_two_units_is_a_warning():
    # The bare gallon is the US gallon, 231 in³ = 3.785411784 L, and says so.
    for call in (lambda: borvale.convert(1, "gallon", "L"), lambda: borvale.convert("1 gallon in L"),
                 lambda: borvale.Quantity("1 gallon").m_as("L"), lambda: borvale.Converter("gallon", "L")(1)):
        with pytest.warns(borvale.UnitNoteWarning, match="gallon taken as gallon-us"):
            assert call() == Decimal("3.785411784")


class Hinted:
    """Yields 1, 2, 3 with a wrong length hint: the result is as long as the values."""

    def __init__(self, hint):
        self.hint = hint

    def __iter__(self):
        return self

    def __length_hint__(self):
        return self.hint

    def __next__(self):
        self.count = getattr(self, "count", 0) + 1
        if self.count > 3:
            raise StopIteration
        return self.count


ITERABLES = [
    Hinted(1000),
    Hinted(1),
    [1, 2, 3],
    (1, 2, 3),
    range(1, 4),
    (n for n in (1, 2, 3)),
    iter(["1", "2", "3"]),
    {1: "a", 2: "b", 3: "c"},
]


@pytest.mark.parametrize("values", ITERABLES, ids=lambda v: type(v).__name__)
def test_convert_many_takes_any_iterable(values):
    assert borvale.convert_many(values, "foot", "inch") == [Decimal(12), Decimal(24), Decimal(36)]


def test_convert_many_agrees_with_convert_across_blocks():
    values = [Decimal(n) / 7 for n in range(-2500, 2500)]  # several blocks, not a whole number of them
    to_km = borvale.Converter("mile", "km")
    expected = [to_km(v) for v in values]
    assert borvale.convert_many(values, "mile", "km") == expected
    assert to_km.many(values, as_str=True) == [str(v) for v in expected]


# Decimals in every notation and size, read and made without their text
# where the module can (borvale._borvale._decimal_objects): the results must
# be those of their text, digit for digit and exponent for exponent.
DECIMALS = [Decimal(text) for text in [
    "1", "-2.5", "1.50E+3", "0.000123", "1E+20", "-7.5E-100", "1E+127", "1E-165", "1E-170", "0", "-0", "0E-7",
    "9999999999999999999", "10000000000000000000", "99999999999999999999999999999999999999",
    "-12345678901234567890.123456789012345678", "123456789012345678901234567890123456789",
    "NaN", "Infinity",
]] + [Decimal(n) / 7 for n in range(1, 40)]


@pytest.mark.parametrize("source, target", [("mile", "km"), ("psi", "kPa"), ("GiB", "MB"), ("degC", "degF"),
                                            ("km", "nm"), ("mm", "Mm")])
def test_decimals_in_and_out_are_those_of_their_text(source, target):
    to = borvale.Converter(source, target)

    def each(values, **options):  # as_tuple() of each result, or the error's type
        results = []
        for value in values:
            try:
                result = to.many([value], **options)[0]
                results.append(Decimal(result).as_tuple())
            except borvale.BorvaleError as error:
                results.append(type(error))
        return results

    decimals = each(DECIMALS)
    assert decimals == each(DECIMALS, as_str=True)
    # Beyond 38 digits too, a Decimal and its text convert exactly, rounded once.
    assert decimals == each(str(d) for d in DECIMALS)


def test_decimals_skip_their_text_on_the_python_built_for():
    if sys.implementation.name == "cpython" and sys.version_info[:2] == (3, 11):
        assert borvale._borvale._decimal_objects


def test_convert_many_of_nothing_is_empty():
    assert borvale.convert_many([], "mile", "km") == []


def test_converter_pickles_and_says_what_it_is():
    to_kmh = borvale.Converter("m/s", "km/h")
    assert repr(to_kmh) == "Converter('m/s', 'km/h')"
    assert (to_kmh.from_units, to_kmh.to_units, to_kmh.strict) == ("m/s", "km/h", False)
    copy = pickle.loads(pickle.dumps(to_kmh))
    assert copy(3) == to_kmh(3)
    assert repr(borvale.Converter("m/s", "km/h", strict=True)) == "Converter('m/s', 'km/h', strict=True)"
