"""Quantity: conversion, its parts, text, comparison within a dimension, pickling."""

import pickle
from decimal import Decimal

import pytest

import borvale

Q = borvale.Quantity


def test_a_quantity_converts_and_keeps_its_parts():
    q = Q(Decimal("26.2188"), "mile")
    km = q.to("km")
    assert isinstance(km, Q) and km.units == "km"
    assert km.magnitude == km.m == q.m_as("km") == Decimal("42.1950684672")
    assert (q.magnitude, q.units) == (Decimal("26.2188"), "mile")
    assert q.to("mile") == q and q.to("mile").magnitude == q.magnitude


def test_text_and_repr():
    q = Q(100, "celsius").to("fahrenheit")
    assert str(q) == "212 fahrenheit"
    assert repr(q) == "Quantity('212', 'fahrenheit')"
    assert repr(Q("0.5", "inch")) == "Quantity('0.5', 'inch')"


# (left, right, left == right, left < right), each of one dimension
ORDERED = [
    (Q(1, "foot"), Q(12, "inch"), True, False),
    (Q(1, "km"), Q(1, "mile"), False, True),
    (Q(1, "mile"), Q(1609344, "mm"), True, False),
    (Q(0, "celsius"), Q(32, "fahrenheit"), True, False),
    (Q(-40, "fahrenheit"), Q(-39, "celsius"), False, True),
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


def test_quantities_pickle_and_are_unhashable():
    q = Q(Decimal("1.25"), "foot")
    copy = pickle.loads(pickle.dumps(q))
    assert (copy.magnitude, copy.units) == (q.magnitude, q.units)
    with pytest.raises(TypeError):
        hash(q)


def test_quantity_errors_are_the_conversions():
    with pytest.raises(borvale.AmountError):
        Q("1,5", "m")
    with pytest.raises(borvale.UnknownUnitError):
        Q(1, "m").to("mlie")
