"""Quantity: read from text as people write it, exact through conversion,
its parts, text that reads back, parts of a result, comparison within a
dimension, pickling."""

import pickle
from decimal import Decimal
from fractions import Fraction

import pytest

import borvale
from conftest import rounded

Q = borvale.Quantity


def test_a_quantity_converts_and_keeps_its_parts():
    g = Q("9.81 m/s^2")
    up = g.to("ft/s^2")
    assert isinstance(up, Q) and up.units == "ft/s^2" and up.dimension == "length/time^2"
    assert up.magnitude == up.m == g.m_as("ft/s^2") == rounded(Fraction(981, 100) / Fraction(3048, 10000))
    assert (g.magnitude, g.units, g.unit) == (Decimal("9.81"), "m/s^2", borvale.parse_unit("m/s^2"))
    assert g.to("m/s^2") == g


# Written as people write them: (text, the same in inches), by the
# definitions (1 ft = 12 in, 1 yd = 3 ft, 1 in = 2.54 cm).
WRITTEN = [
    ("1/3 ft", 4),
    ("1 1/2 ft", 18),
    ("5 ft 10 in", 70),
    ("5'10\"", 70),
    ("2 yd 1 ft", 84),
    ("12.7 cm", 5),
    ("-2.5e1 in", -25),
]


@pytest.mark.parametrize("text, inches", WRITTEN)
def test_quantities_as_written_convert_exactly(text, inches):
    assert Q(text).to("in").magnitude == inches


def test_exact_amounts_stay_exact_until_the_result():
    third = Q("1/3 ft")
    assert not third.is_exact and third.exact_magnitude == Fraction(1, 3)
    assert third.magnitude == rounded(Fraction(1, 3))
    assert third.to("in") == Q(4, "in") and third.to("in").is_exact
    assert Q(Fraction(1, 3), "ft").to("in").magnitude == 4
    assert Q(10**45 + 1, "mm").exact_magnitude == 10**45 + 1
    assert str(third) == "1/3 ft" and repr(third) == "Quantity('1/3 ft')"


def test_text_reads_back_to_the_same_quantity():
    for q in (Q("9.81 m/s^2"), Q("1/3 ft"), Q(100, "celsius").to("fahrenheit"), Q("2 kWh/100 km")):
        assert Q(str(q)) == q and str(Q(str(q))) == str(q)
        copy = pickle.loads(pickle.dumps(q))
        assert str(copy) == str(q) and copy == q
    assert repr(Q(100, "degC").to("degF")) == "Quantity('212 degF')"


def test_parts_are_whole_but_the_last_and_carry():
    feet, inches = Q("1.83 m").to_parts("ft;in")
    assert (feet.magnitude, feet.units, inches.units) == (6, "ft", "in")
    # 5.99999 ft to 3 digits is 6 ft 0 in, never 5 ft 12 in.
    assert [p.magnitude for p in Q("5.99999 ft").to_parts("ft;in", digits=3)] == [6, 0]
    hours, minutes, seconds = Q(12345, "s").to_parts("h;min;s")
    assert [hours.magnitude, minutes.magnitude, seconds.magnitude] == [3, 25, 45]


# (left, right, left == right, left < right), each of one dimension
ORDERED = [
    (Q(1, "foot"), Q(12, "inch"), True, False),
    (Q(1, "km"), Q(1, "mile"), False, True),
    (Q("1 mile"), Q(1609344, "mm"), True, False),
    (Q(0, "celsius"), Q(32, "fahrenheit"), True, False),
    (Q(-40, "fahrenheit"), Q(-39, "celsius"), False, True),
    (Q("1/3 ft"), Q(4, "in"), True, False),
    (Q("1 J"), Q("1 N*m"), True, False),
]


@pytest.mark.parametrize("left, right, equal, less", ORDERED)
def test_quantities_of_one_dimension_compare_exactly(left, right, equal, less):
    assert (left == right, left != right, left < right, left <= right, left > right, left >= right) == (
        equal, not equal, less, less or equal, not (less or equal), not less)


def test_quantities_of_two_dimensions_are_unequal_and_unordered():
    assert Q(1, "kg") != Q(1, "m") and not Q(1, "kg") == Q(1, "m")
    with pytest.raises(borvale.DimensionalityError):
        Q(1, "kg") < Q(1, "m")
    assert Q(1, "m") != 1
    with pytest.raises(TypeError):
        hash(Q(1, "m"))


def test_quantity_errors_are_the_librarys():
    with pytest.raises(borvale.AmountError):
        Q("1,5", "m")
    with pytest.raises(borvale.UnknownUnitError):
        Q(1, "m").to("mlie")
    with pytest.raises(borvale.ExpressionError):
        Q("9.81 m/s^")
    with pytest.raises(borvale.DimensionalityError) as raised:
        Q("9.81 m/s^2").to("kg")
    assert (raised.value.from_dimension, raised.value.to_dimension) == ("length/time^2", "mass")
    with pytest.raises(TypeError):
        Q(3)
