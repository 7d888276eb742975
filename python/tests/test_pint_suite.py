"""The conversion assertions of Pint's own test suite (Debian's python3-pint),
run against Borvale: each passes, or pint_out_of_scope.txt lists it with the
reason it is outside what Borvale does (or, "pending:", what the library
still lacks for it). A listed assertion that passes, and a line of the list
that names none, fail too, so the list stays exact. pint_suite.py says how
the assertions are found and run."""

import pathlib

import pint
import pytest

import pint_suite

TESTSUITE = pathlib.Path(pint.__file__).parent / "testsuite"
SCOPE = pint_suite.read_scope(pathlib.Path(__file__).with_name("pint_out_of_scope.txt"))
FUNCTIONS = pint_suite.functions(TESTSUITE)
CASES = [(case_id, source, function) for function in FUNCTIONS for case_id, source in function.case_ids()]
_outcomes = {}


def outcome(function, case_id):
    if function.name not in _outcomes.setdefault(function.file, {}):
        _outcomes[function.file][function.name] = pint_suite.run(function)
    return _outcomes[function.file][function.name][case_id]


def test_the_suite_has_conversion_assertions():
    assert len(CASES) > 100, f"only {len(CASES)} conversion assertions found in {TESTSUITE}"


@pytest.mark.parametrize("case_id, source, function", CASES, ids=[c[0] for c in CASES])
def test_pint_conversion_assertion(case_id, source, function):
    result = outcome(function, case_id)
    pattern, reason = pint_suite.reason_for(case_id, SCOPE)
    if reason is None:
        assert result == "passed", f"{source}\n{result}"
    elif reason.startswith(pint_suite.PENDING):
        # In scope, waiting for the library: expected to fail until it does not.
        assert result != "passed", f"passes now: remove the line {pattern!r} ({reason})"
        pytest.xfail(f"{reason}: {result}")
    else:
        assert result != "passed", f"listed as out of scope ({reason}), but passes: narrow or remove {pattern!r}"


@pytest.mark.parametrize("pattern, reason", SCOPE, ids=[p for p, _ in SCOPE])
def test_each_out_of_scope_line_names_assertions(pattern, reason):
    assert any(pint_suite.reason_for(case_id, [(pattern, reason)])[0] for case_id, _, _ in CASES), \
        f"{pattern} names no conversion assertion of Pint's test suite"
