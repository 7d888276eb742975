"""parse_unit and Unit: dimensions and sizes checked against relations (1 J =
1 N·m = 1 kg·m²/s², 1 W = 1 J/s, 1 Hz = 1/s, 1 L = 1 dm³), written back so
that it reads back, equal and hashed as units."""

import pickle
from fractions import Fraction

import pytest

import borvale
from conftest import rounded

# Names of one unit, each the next one's relation.
SAME = [
    ("J", "N*m", "kg*m^2/s^2", "kg·m²·s⁻²"),
    ("W", "J/s", "kg m^2/s^3"),
    ("Hz", "1/s", "s^-1"),
    ("L", "dm^3", "0.001 m³"),
    ("kWh", "3.6 MJ", "3600000 J"),
    ("km/h", "1000 m/(3600 s)", "kilometer-per-hour"),
]


@pytest.mark.parametrize("names", SAME, ids=lambda n: n[0] if isinstance(n, tuple) else None)
def test_names_of_one_unit_are_equal(names):
    units = [borvale.parse_unit(n) for n in names]
    assert all(u == units[0] for u in units)
    assert len({hash(u) for u in units}) == 1
    assert len({(u.dimension, u.factor) for u in units}) == 1


# (unit, dimension in words, one of it in SI, exactly)
SIZES = [
    ("m/s^2", "length/time^2", Fraction(1)),
    ("kWh/100 km", "length·mass/time^2", Fraction(36)),
    ("km/h", "length/time", Fraction(5, 18)),
    ("mile", "length", Fraction(201168, 125)),
    ("1/L", "1/length^3", Fraction(1000)),
    ("rad/s", "angle/time", Fraction(1)),
    ("bit/s", "information/time", Fraction(1)),
]


@pytest.mark.parametrize("text, dimension, factor", SIZES)
def test_dimension_and_size(text, dimension, factor):
    unit = borvale.parse_unit(text)
    assert unit.dimension == dimension
    assert unit.exact_factor == factor
    assert unit.factor == rounded(factor)


def test_sizes_that_are_no_fraction_say_so_exactly():
    degree = borvale.parse_unit("degree")
    assert degree.exact_factor == "π/180"
    assert str(degree.factor).startswith("0.0174532925199432957692369076848861271")


@pytest.mark.parametrize("text", ["m/s^2", "kWh/100 km", "J/(mol K)",
                                  "kg·m²·s⁻²", "degF"])
def test_a_unit_is_written_so_that_it_reads_back(text):
    unit = borvale.parse_unit(text)
    assert borvale.parse_unit(str(unit)) == unit
    assert borvale.parse_unit(unit.unicode) == unit
    assert repr(unit) == f"Unit({str(unit)!r})"
    assert pickle.loads(pickle.dumps(unit)) == unit


def test_unicode_text():
    assert borvale.parse_unit("m/s^2").unicode == "m·s⁻²"


def test_a_lone_temperature_scale_has_its_zero():
    assert borvale.parse_unit("degC").is_temperature
    assert not borvale.parse_unit("J/(kg degC)").is_temperature
    assert borvale.parse_unit("degC") != borvale.parse_unit("K")
    assert borvale.parse_unit("EUR/kg").has_currency and not borvale.parse_unit("kg").has_currency


def test_units_are_taken_where_names_are():
    kmh = borvale.parse_unit("km/h")
    assert borvale.convert(10, borvale.Unit("m/s"), kmh) == 36
    assert borvale.Quantity(1, kmh).units == "km/h"
    assert borvale.Quantity("36 km/h").to(borvale.Quantity("1 m/s")) == borvale.Quantity(10, "m/s")
    with pytest.raises(TypeError, match="units are a str, a borvale.Unit or a borvale.Quantity"):
        borvale.convert(1, 3, "m")
