"""convert, Converter and convert_many: results checked against the units'
definitions, every kind of amount, and every kind of iterable."""

import pickle
from decimal import Decimal
from fractions import Fraction

import pytest

import borvale

# (amount, from, to, result), the results from the definitions: a mile is
# 5280 ft of 0.3048 m; an acre 1/640 of a square mile; a kilowatt-hour
# 1000 W for 3600 s; Fahrenheit is 9/5 Celsius plus 32.
DEFINED = [
    (1, "mile", "km", "1.609344"),
    (36, "inch", "foot", "3"),
    (1, "acre", "square-foot", "43560"),
    (1, "kilowatt-hour", "joule", "3600000"),
    (100, "celsius", "fahrenheit", "212"),
    (-40, "celsius", "fahrenheit", "-40"),
    (1, "kPa", "Pa", "1000"),
    (1, "GiB", "MiB", "1024"),
]


@pytest.mark.parametrize("amount, source, target, result", DEFINED)
def test_results_follow_the_definitions(amount, source, target, result):
    assert borvale.convert(amount, source, target) == Decimal(result)
    assert borvale.Converter(source, target)(amount, as_str=True) == result


# Every kind of amount, each exact: a float at its shortest repr.
AMOUNTS = [
    (Decimal("2.5"), "4.02336"),
    (Decimal("25E-1"), "4.02336"),
    ("2.5", "4.02336"),
    ("-1.5e3", "-2414.016"),
    (2, "3.218688"),
    (10**40, "16093440000000000000000000000000000000000"),
    (0.1, "0.1609344"),
    (Fraction(6, 2), "4.828032"),
]


@pytest.mark.parametrize("amount, result", AMOUNTS)
def test_amounts_are_read_exactly(amount, result):
    value = borvale.convert(amount, "mile", "km")
    assert isinstance(value, Decimal)
    assert value == Decimal(result)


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


def test_results_keep_their_digits_whatever_the_context(monkeypatch):
    # 1 inch is 1/63360 mile: 38 significant digits, more than Python's 28.
    import decimal

    with decimal.localcontext() as context:
        context.prec = 5
        value = borvale.convert(1, "inch", "mile")
    assert str(value) == "0.000015782828282828282828282828282828282828"
    assert value.adjusted() == -5 and len(value.as_tuple().digits) == 38


def test_integral_results_print_as_integers():
    assert repr(borvale.convert(1, "kilowatt-hour", "joule")) == "Decimal('3600000')"


ITERABLES = [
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


def test_convert_many_of_nothing_is_empty():
    assert borvale.convert_many([], "mile", "km") == []


def test_converter_pickles_and_says_what_it_is():
    to_km = borvale.Converter("mile", "km")
    assert repr(to_km) == "Converter('mile', 'km')"
    assert (to_km.from_units, to_km.to_units, to_km.strict) == ("mile", "km", False)
    copy = pickle.loads(pickle.dumps(to_km))
    assert copy(3) == to_km(3)
    assert repr(borvale.Converter("mile", "km", strict=True)) == "Converter('mile', 'km', strict=True)"
