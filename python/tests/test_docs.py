"""The examples in the package's docstrings and in the README run and print
what they show, and the type stubs name every public function and class."""

import ast
import doctest
import pathlib
import re
import warnings
from decimal import Decimal
from fractions import Fraction

import borvale
from conftest import REPOSITORY

PACKAGE = pathlib.Path(__file__).resolve().parents[1] / "borvale"


def test_docstring_examples_hold():
    finder = doctest.DocTestFinder()
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    globs = {"borvale": borvale, "Decimal": Decimal, "Fraction": Fraction}
    modules = [borvale, borvale._borvale, borvale._errors]
    tests = [t for m in modules for t in finder.find(m, m.__name__, globs=dict(globs))]
    assert sum(len(t.examples) for t in tests) > 0
    for test in tests:
        runner.run(test)
    assert runner.failures == 0, f"{runner.failures} docstring examples fail (their output is above)"


def test_stubs_name_every_public_name():
    stubbed = set()
    for stub in PACKAGE.glob("*.pyi"):
        for node in ast.parse(stub.read_text()).body:
            if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
                stubbed.add(node.name)
    extension = {name for name in borvale.__all__ if getattr(borvale, name).__module__ == "borvale._borvale"}
    assert extension <= stubbed, f"no stub for {sorted(extension - stubbed)}"


def readme_python():
    """The README's Python example, as lines: the code, and the repr its
    comment shows where it shows one."""
    text = (REPOSITORY / "README.md").read_text()
    block = text[text.index("## Python\n"):]
    block = block[block.index("```python\n") + len("```python\n"):]
    block = block[:block.index("```")]
    shows = re.compile(r"(Decimal|Quantity|Fraction|\[|\(|'|True|False)")
    for line in block.splitlines():
        code, _, comment = line.partition("  # ")
        comment = comment.split(": ")[0].split(", with ")[0].strip()
        if code.strip() and not code.startswith("#"):
            yield code.strip(), comment if shows.match(comment) else None


def test_the_readme_python_example_prints_what_it_shows():
    namespace = {}
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        for code, shown in readme_python():
            if shown is None:
                exec(code, namespace)
            else:
                assert repr(eval(code, namespace)) == shown, code
