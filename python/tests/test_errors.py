"""Each error as its exception: a ValueError with the library's reason and the
attributes that say what the reason says; all of them pickle whole."""

import pickle

import pytest

import borvale

# (call, exception, fragment of the message, attributes)
FAILURES = [
    (lambda: borvale.convert(1, "mlie", "km"), borvale.UnknownUnitError, 'unknown unit "mlie"',
     {"name": "mlie", "suggestions": ["mile"], "position": 0}),
    (lambda: borvale.convert("1 kg/mlie", "kg/km"), borvale.UnknownUnitError, 'at character 6',
     {"name": "mlie", "expression": "1 kg/mlie", "position": 5}),
    (lambda: borvale.parse_unit("dram"), borvale.AmbiguousUnitError, "dram-avoirdupois",
     {"name": "dram", "candidates": ["dram-apothecaries", "dram-avoirdupois"]}),
    (lambda: borvale.parse_unit("kg/m^x"), borvale.ExpressionError, 'unexpected "x" after "^"',
     {"expression": "kg/m^x", "position": 5, "length": 1}),
    (lambda: borvale.convert("5 miles"), borvale.ExpressionError, "", {"expression": "5 miles"}),
    (lambda: borvale.convert(1, "m/s", "kg"), borvale.DimensionalityError, "m/s is length/time, kg is mass",
     {"from_units": "m/s", "to_units": "kg", "from_dimension": "length/time", "to_dimension": "mass",
      "reciprocal": False}),
    (lambda: borvale.convert(20, "km/L", "L/100 km", strict=True), borvale.DimensionalityError, "strict",
     {"reciprocal": True, "from_dimension": "1/length^2", "to_dimension": "length^2"}),
    (lambda: borvale.convert("1,5", "m", "ft"), borvale.AmountError, "is not a number", {"amount": "1,5"}),
    (lambda: borvale.convert("", "m", "ft"), borvale.AmountError, "is not a number", {"amount": ""}),
    (lambda: borvale.convert("NaN", "m", "ft"), borvale.AmountError, "is not a number", {"amount": "NaN"}),
    (lambda: borvale.convert("1e200", "m", "ft"), borvale.AmountError, "too large", {"amount": "1e200"}),
    (lambda: borvale.convert(1e300, "m", "ft"), borvale.AmountError, "too large", {"amount": "1e+300"}),
    (lambda: borvale.convert(0, "km/L", "L/100 km"), borvale.AmountError, "reciprocal", {"amount": "0"}),
    (lambda: borvale.convert("1e160", "km", "nm"), borvale.OutOfRangeError, "the result is too large", {}),
]


@pytest.mark.filterwarnings("ignore::borvale.ReciprocalConversionWarning")
@pytest.mark.parametrize("call, error, fragment, attributes", FAILURES)
def test_each_failure_raises_its_exception(call, error, fragment, attributes):
    with pytest.raises(error) as raised:
        call()
    exception = raised.value
    assert isinstance(exception, borvale.BorvaleError) and isinstance(exception, ValueError)
    assert fragment in str(exception) and exception.reason == str(exception)
    for name, value in attributes.items():
        got = getattr(exception, name)
        assert got[: len(value)] == value if isinstance(value, list) else got == value, name
    copy = pickle.loads(pickle.dumps(exception))
    assert type(copy) is error and str(copy) == str(exception) and vars(copy) == vars(exception)


def test_a_failing_value_of_many_is_named_by_its_index():
    with pytest.raises(borvale.AmountError) as raised:
        borvale.convert_many(["1", "2", "x", "4"], "m", "ft")
    assert raised.value.index == 2
    assert str(raised.value).startswith("values[2]: ") and raised.value.reason.startswith('amount "x"')
    with pytest.raises(borvale.OutOfRangeError) as raised:
        borvale.convert_many(["1"] * 1500 + ["1e160"], "km", "nm")  # in the second block
    assert raised.value.index == 1500


def test_a_value_of_a_wrong_type_is_named_by_its_index():
    with pytest.raises(TypeError) as raised:
        borvale.convert_many([1, 2, None], "m", "ft")
    assert raised.value.__notes__ == ["values[2]"]


def test_unit_errors_come_when_the_converter_is_made():
    with pytest.raises(borvale.UnknownUnitError):
        borvale.Converter("mlie", "km")
    with pytest.raises(borvale.DimensionalityError):
        borvale.convert_many([], "m", "kg")


def test_an_error_of_the_iterable_is_its_own():
    def values():
        yield 1
        raise KeyError("from the iterable")

    with pytest.raises(KeyError, match="from the iterable"):
        borvale.convert_many(values(), "m", "ft")
