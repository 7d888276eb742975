"""No reference is leaked or lost: converting over and over, raising too,
keeps memory and the inputs' reference counts where they were."""

import gc
import sys
import tracemalloc
from decimal import Decimal
from fractions import Fraction

import pytest

import borvale

AMOUNTS = [Decimal("1.5"), 2, "2.5", 0.5, Fraction(4, 1), Fraction(7, 3), 10**40, Decimal("1." + "1" * 50)]


def exercise():
    to_km = borvale.Converter("mile", "km")
    for amount in AMOUNTS:
        to_km(amount)
        to_km(amount, as_str=True)
        borvale.Quantity(amount, "mile").to("km").magnitude
    to_km.many(AMOUNTS * 300)
    to_km.many(iter(AMOUNTS * 300), as_str=True)
    for bad in (["1", "x"], ["1e160"]):
        with pytest.raises(borvale.BorvaleError):
            borvale.convert_many(bad, "km", "nm")
    with pytest.raises(borvale.UnknownUnitError):
        borvale.Converter("mlie", "km")
    with pytest.raises(borvale.DimensionalityError):
        borvale.Quantity("9.81 m/s^2").to("kg")
    borvale.Quantity("1.83 m").to_parts("ft;in")
    borvale.convert("1 1/2 mile in km")
    borvale.parse_unit("kWh/100 km").exact_factor
    with pytest.raises(TypeError):
        to_km(None)


def test_repeated_conversions_keep_memory_level():
    tracemalloc.start()
    try:
        for _ in range(10):  # first uses: caches, interned names, Python's own, which level off
            exercise()
        gc.collect()
        before = tracemalloc.get_traced_memory()[0]
        for _ in range(20):
            exercise()
        gc.collect()
        grown = tracemalloc.get_traced_memory()[0] - before
    finally:
        tracemalloc.stop()
    assert grown < 64 * 1024, f"{grown} bytes more after 20 rounds"


def test_inputs_keep_their_reference_counts():
    values = list(AMOUNTS)
    counts = [sys.getrefcount(v) for v in values]
    borvale.convert_many(values * 100, "m", "ft")
    for v in values:
        borvale.convert(v, "m", "ft")
    del v
    assert [sys.getrefcount(v) for v in values] == counts
