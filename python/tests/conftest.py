"""Shared set-up of the Python tests.

They run against the package in <build>/python (PYTHONPATH, which ctest sets):

    PYTHONPATH=build/ci/python /usr/bin/python3 -m pytest python/tests

Nothing reaches beyond 127.0.0.1: before anything imports borvale, the
exchange-rate report's address points at a server of the tests' own, serving
the report in tests/fixtures/ (the library reads the address once, at its
first currency conversion), and the rates it keeps go to a temporary folder.
"""

import decimal
import functools
import http.server
import os
import pathlib
import tempfile
import threading

import pytest

REPOSITORY = pathlib.Path(__file__).resolve().parents[2]
FIXTURES = REPOSITORY / "tests" / "fixtures"
REPORT = "imf-rms-five-current.tsv"


def _serve_fixtures():
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=str(FIXTURES))
    handler.log_message = lambda *args: None
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return f"http://127.0.0.1:{server.server_address[1]}/{REPORT}"


os.environ["BORVALE_EXCHANGE_RATES_URL"] = _serve_fixtures()
# The rates the library keeps go to a folder of the tests', not the user's.
os.environ["XDG_CACHE_HOME"] = tempfile.mkdtemp(prefix="borvale-python-tests-")


@pytest.fixture(scope="session")
def repository():
    """The repository's root directory."""
    return REPOSITORY


def rounded(exact):
    """An exact value (a Fraction, or a Decimal worked out to more digits)
    rounded once to 38 significant digits, ties to even, as the library
    rounds its results."""
    with decimal.localcontext() as context:
        context.prec = 38
        context.rounding = decimal.ROUND_HALF_EVEN
        if isinstance(exact, decimal.Decimal):
            return +exact
        return decimal.Decimal(exact.numerator) / decimal.Decimal(exact.denominator)
