"""Pint's own test suite, as Debian ships it, read for its conversion assertions
and run against Borvale.

A conversion assertion is a statement of one of Pint's test functions that
asserts on a conversion: an ``assert``, a ``helpers.assert_quantity_*`` call or
a ``pytest.raises`` block around ``.to``, ``.m_as``, ``.ito``, ``convert``,
``to_base_units`` and the like, or around a comparison of two quantities.
Each is named by its place, ``<file>::<class>::<function>[<k>]`` (the k-th such
statement of the function, ``{<p>}`` added for the p-th parameter set of a
parametrized test), and run the way Pint runs it, but with Pint's registry and
quantities replaced by Borvale's: ``Q_(2, "inch")`` is ``borvale.Quantity(2,
"inch")``, ``ureg.convert`` is ``borvale.convert``, ``assert_quantity_almost_equal``
compares within Pint's tolerances. The function's other statements run first,
in order, so that the names they define exist.

What Borvale's surface has no counterpart for (quantity arithmetic, NumPy
arrays, contexts, registry definitions) raises Unsupported, naming what it
was. An assertion then either passes, fails (Borvale disagrees, or refuses
with one of its errors), or is unsupported; pint_out_of_scope.txt lists, with
the reason, every one that does not pass (pint_out_of_scope.txt).
"""

import ast
import copy
import dataclasses
import functools
import itertools
import math
import operator
import pathlib
import pickle
import re
from decimal import Decimal
from fractions import Fraction

import pytest

import borvale

# The methods and functions that convert, in Pint's API.
CONVERSIONS = {"to", "m_as", "ito", "convert", "to_base_units", "ito_base_units", "to_root_units",
               "to_reduced_units", "to_compact", "from_", "m_from"}
# Pint's assertion helpers.
ASSERTIONS = {"assert_quantity_almost_equal", "assert_quantity_equal"}
# The names under which Pint's tests reach a registry or a quantity.
QUANTITY_FACTORIES = {"Q_", "QP_", "Quantity"}
REGISTRIES = {"ureg", "module_registry", "func_registry", "module_registry2", "ureg1", "ureg2", "ur"}


# Pint's spellings of units that Borvale spells otherwise, given Borvale's:
# the same units, named apart only by a separator in a symbol.
SPELLINGS = {"delta_degC": "delta-degC", "delta_degF": "delta-degF"}
_SPELLED = re.compile(r"\b(" + "|".join(SPELLINGS) + r")\b")


def _spelled(text):
    return _SPELLED.sub(lambda m: SPELLINGS[m.group(1)], text) if isinstance(text, str) else text


# The lead of a reason in pint_out_of_scope.txt for an assertion in scope that
# waits for something the library still lacks.
PENDING = "pending:"


class Unsupported(Exception):
    """Something of Pint's that Borvale's surface has no counterpart for."""


@dataclasses.dataclass
class Case:
    id: str
    source: str
    outcome: str = "not run"  # "passed", or why not: "failed: ...", "unsupported: ..."


# ---- The stand-ins for Pint's registry, quantities and helpers -------------


class _Quantity(borvale.Quantity):
    """Borvale's Quantity, taking Pint's spellings of a few units."""

    def to(self, units, *args, **kwargs):
        if args:
            raise Unsupported("a conversion through a context")
        return _Quantity(str(super().to(_text(units), **kwargs)))

    def m_as(self, units, *args, **kwargs):
        if args:
            raise Unsupported("a conversion through a context")
        return super().m_as(_text(units), **kwargs)


def _borvale_quantity(value, units=None):
    if units is None:
        if isinstance(value, str):
            return _Quantity(_spelled(value))
        if isinstance(value, borvale.Quantity):
            return value
        raise Unsupported("a plain number as a quantity")
    units = _text(units)
    if hasattr(value, "__len__") and not isinstance(value, str):
        raise Unsupported("an array or list as a magnitude")
    return _Quantity(value, units)


def _units_text(units):
    if isinstance(units, UnitsContainer):
        return units.text
    if isinstance(units, (borvale.Quantity, borvale.Unit)):
        return units
    raise Unsupported(f"units given as {type(units).__name__}")


class UnitsContainer:
    """Pint's UnitsContainer, as the text of the product it stands for."""

    def __init__(self, units=None, **more):
        exponents = dict(units or {}, **more)
        self.text = "*".join(name if power == 1 else f"{name}**{power}" for name, power in exponents.items()) or "1"

    def __eq__(self, other):
        return isinstance(other, UnitsContainer) and self.text == other.text


class Registry:
    """A registry of Pint's as far as Borvale can stand in for one."""

    def __init__(self, *args, **kwargs):
        if args or kwargs.get("filename") is not None:
            raise Unsupported("a registry with definitions of its own")
        self.Quantity = _borvale_quantity

    def __call__(self, text):
        return _borvale_quantity(text)

    def convert(self, value, source, target, inplace=False):
        if inplace:
            raise Unsupported("a conversion in place")
        return borvale.convert(value, _text(source), _text(target))

    def parse_expression(self, text):
        return _borvale_quantity(text)

    def define(self, *args):
        raise Unsupported("units defined by the test")

    def __getattr__(self, name):
        if name.startswith("__"):
            raise AttributeError(name)
        raise Unsupported(f"a registry attribute (ureg.{name})")

    def __setattr__(self, name, value):
        if name != "Quantity":
            raise Unsupported(f"a registry setting ({name})")
        object.__setattr__(self, name, value)


def _text(units):
    return _spelled(units) if isinstance(units, str) else _units_text(units)


class TestCase:
    """The ``self`` of Pint's test classes."""

    def __init__(self):
        self.ureg = Registry()
        self.Q_ = _borvale_quantity
        self.NON_INT_TYPE = Decimal
        self.kwargs = {}

    def QP_(self, value, units):
        return _borvale_quantity(Decimal(value), units)

    def U_(self, *args):
        raise Unsupported("a Unit object")


def _as_number(x):
    return x.magnitude if isinstance(x, borvale.Quantity) else x


def _close(actual, expected, rtol, atol, exact):
    if isinstance(actual, borvale.Quantity) and isinstance(expected, borvale.Quantity):
        expected = expected.m_as(actual.units)
    elif isinstance(expected, borvale.Quantity):
        raise AssertionError("a quantity against a number")
    actual = _as_number(actual)
    if exact:
        assert actual == expected, f"{actual} != {expected}"
        return
    if isinstance(expected, float) or isinstance(actual, float):
        actual, expected = float(actual), float(expected)
    else:
        actual, expected = Decimal(actual), Decimal(expected)
    assert abs(actual - expected) <= atol + rtol * abs(expected), f"{actual} is not {expected}"


class Helpers:
    """pint.testsuite.helpers: Pint's assertions on Borvale's quantities."""

    @staticmethod
    def assert_quantity_almost_equal(first, second, rtol=1e-07, atol=0, msg=None):
        _close(first, second, Decimal(str(rtol)), Decimal(str(atol)), exact=False)

    @staticmethod
    def assert_quantity_equal(first, second, msg=None):
        _close(first, second, 0, 0, exact=True)

    def __getattr__(self, name):
        raise Unsupported(f"helpers.{name}")


class _NotBorvales:
    """A module of Pint's or of its companions that Borvale has no counterpart for."""

    def __init__(self, what):
        self._what = what

    def __getattr__(self, name):
        raise Unsupported(self._what)

    def __call__(self, *args, **kwargs):
        raise Unsupported(self._what)


def _namespace():
    """The names Pint's test modules import, standing in for Pint's own."""
    registry = Registry()
    return {
        "math": math,
        "copy": copy,
        "pickle": pickle,
        "itertools": itertools,
        "operator": operator,
        "Quantity": _borvale_quantity,
        "np": _NotBorvales("NumPy arrays"),
        "Measurement": _NotBorvales("measurements with an uncertainty"),
        "ParserHelper": _NotBorvales("Pint's parser"),
        "pytest": pytest,
        "Decimal": Decimal,
        "Fraction": Fraction,
        "F": Fraction,
        "helpers": Helpers(),
        "UnitsContainer": UnitsContainer,
        "UnitRegistry": Registry,
        "DimensionalityError": borvale.DimensionalityError,
        "UndefinedUnitError": borvale.UnknownUnitError,
        "OffsetUnitCalculusError": borvale.BorvaleError,
        "self": TestCase(),
        **{name: registry for name in REGISTRIES},
    }


# ---- Finding the assertions -------------------------------------------------


def _called_name(call):
    func = call.func
    return func.attr if isinstance(func, ast.Attribute) else func.id if isinstance(func, ast.Name) else None


def _is_quantity(node):
    if not isinstance(node, ast.Call):
        return False
    name = _called_name(node)
    if name in QUANTITY_FACTORIES:
        return True
    return isinstance(node.func, ast.Name) and node.func.id in REGISTRIES


def _converts(node):
    """Whether the expression converts: a conversion call, or a comparison of
    two quantities."""
    for sub in ast.walk(node):
        if isinstance(sub, ast.Call) and isinstance(sub.func, ast.Attribute) and sub.func.attr in CONVERSIONS:
            return True
        if isinstance(sub, ast.Compare) and len(sub.ops) == 1 and _is_quantity(sub.left) \
                and _is_quantity(sub.comparators[0]):
            return True
    return False


def _asserts_a_conversion(statement):
    for node in ast.walk(statement):
        if isinstance(node, ast.Assert) and _converts(node.test):
            return True
        if isinstance(node, ast.Call) and _called_name(node) in ASSERTIONS and _converts(node):
            return True
        if isinstance(node, ast.With) and any(
                isinstance(item.context_expr, ast.Call) and _called_name(item.context_expr) == "raises"
                for item in node.items) and any(_converts(s) for s in node.body):
            return True
    return False


@dataclasses.dataclass(eq=False)
class Function:
    file: str
    name: str  # "<class>::<function>" or "<function>"
    node: ast.FunctionDef
    class_body: list
    statements: list  # the function's statements that assert a conversion

    def case_ids(self):
        parameters = self.parameter_sets()
        count = len(parameters) if parameters is not None else 1
        for k, _ in enumerate(self.statements):
            for p in range(count):
                suffix = f"{{{p}}}" if parameters is not None else ""
                yield f"{self.file}::{self.name}[{k}]{suffix}", ast.unparse(self.statements[k])

    @functools.cache
    def parameter_sets(self):
        """The argument sets of @pytest.mark.parametrize, or None when the
        function has none; an empty list when they cannot be read."""
        for decorator in self.node.decorator_list:
            if isinstance(decorator, ast.Call) and _called_name(decorator) == "parametrize":
                try:
                    names = ast.literal_eval(decorator.args[0])
                    namespace = _namespace()
                    for statement in self.class_body:
                        if isinstance(statement, ast.Assign):
                            exec(compile(ast.Module([statement], []), self.file, "exec"), namespace)
                    values = eval(compile(ast.Expression(decorator.args[1]), self.file, "eval"), namespace)
                except Exception:
                    return []
                names = [names] if isinstance(names, str) else list(names)
                names = [n for name in names for n in name.split(",")]
                return [dict(zip(names, v if len(names) > 1 else (v,))) for v in values]
        return None


def functions(testsuite):
    """Every test function of Pint's test suite with a conversion assertion."""
    found = []
    for path in sorted(pathlib.Path(testsuite).glob("test_*.py")):
        tree = ast.parse(path.read_text())
        for top in tree.body:
            members = [(None, top, [])]
            if isinstance(top, ast.ClassDef):
                members = [(top.name, node, top.body) for node in top.body]
            for class_name, node, class_body in members:
                if not isinstance(node, ast.FunctionDef) or not node.name.startswith("test"):
                    continue
                statements = [s for s in node.body if _asserts_a_conversion(s)]
                if statements:
                    name = f"{class_name}::{node.name}" if class_name else node.name
                    found.append(Function(path.name, name, node, class_body, statements))
    return found


# ---- Running them -----------------------------------------------------------


def _outcome(error):
    if error is None:
        return "passed"
    if isinstance(error, Unsupported):
        return f"unsupported: {error}"
    if isinstance(error, AssertionError):
        return f"failed: {error}".rstrip(": ")
    if isinstance(error, borvale.BorvaleError):
        return f"refused: {type(error).__name__}: {error}"
    return f"unsupported: {type(error).__name__}: {error}"


def run(function):
    """The outcome of each of the function's conversion assertions, by id."""
    parameters = function.parameter_sets()
    outcomes = {}
    ids = [case_id for case_id, _ in function.case_ids()]
    if parameters == []:
        return {case_id: "unsupported: parameters that cannot be read" for case_id in ids}
    code = {id(s): compile(ast.Module([s], []), function.file, "exec") for s in function.node.body}
    for p, arguments in enumerate(parameters if parameters is not None else [{}]):
        namespace = _namespace()
        for name in (a.arg for a in function.node.args.args):
            namespace.setdefault(name, Registry())
        namespace.update(arguments)
        k = 0
        undefined = {}  # name: why the statement that defines it failed
        for statement in function.node.body:
            error = None
            try:
                exec(code[id(statement)], namespace)
            except Exception as raised:  # noqa: BLE001 - every outcome is recorded
                error = raised
            if statement in function.statements:
                suffix = f"{{{p}}}" if parameters is not None else ""
                result = _outcome(error)
                if isinstance(error, NameError) and error.name in undefined:
                    result = undefined[error.name]
                outcomes[f"{function.file}::{function.name}[{k}]{suffix}"] = result
                k += 1
            elif error is not None:
                for node in ast.walk(statement):
                    if isinstance(node, ast.Name) and isinstance(node.ctx, ast.Store):
                        undefined.setdefault(node.id, _outcome(error))
    return outcomes


def read_scope(path):
    """pint_out_of_scope.txt: (pattern, reason) for each line that is not a
    comment or blank: an assertion's id, or a prefix of ids followed by "*",
    then two spaces and the reason."""
    entries = []
    for line in pathlib.Path(path).read_text().splitlines():
        if line.strip() and not line.startswith("#"):
            pattern, _, reason = line.partition("  ")
            entries.append((pattern.strip(), reason.strip()))
    return entries


def matches(case_id, pattern):
    return case_id.startswith(pattern[:-1]) if pattern.endswith("*") else case_id == pattern


def reason_for(case_id, entries):
    """The first entry that names `case_id`: (pattern, reason), else (None, None)."""
    for pattern, reason in entries:
        if matches(case_id, pattern):
            return pattern, reason
    return None, None
