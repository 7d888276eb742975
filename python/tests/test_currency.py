"""Currency through the library's exchange rates, downloaded from the tests'
own server on 127.0.0.1 (conftest.py), which serves the report in
tests/fixtures/; and each way the rate sources can go, a process each: a
download, the kept rates, the shipped report, a report file, none, with the
warnings that name the rates' date."""

import os
import subprocess
import sys
import threading

import pytest

import borvale
import conftest

# The report's rates, in SDR per unit: EUR 0.856786, USD 0.734682.
EUR_TO_USD_10 = "11.66199798007845571281180156856980299"


def test_currency_converts_through_the_reports_rates():
    assert str(borvale.convert(10, "EUR", "USD")) == EUR_TO_USD_10
    assert borvale.convert_many([10, "10"], "euro", "usd", as_str=True) == [EUR_TO_USD_10] * 2


def test_a_currency_without_a_rate_raises_rate_unavailable():
    with pytest.raises(borvale.RateUnavailableError) as raised:
        borvale.convert(10, "EUR", "IRR")
    error = raised.value
    assert "no exchange rate for Iranian Rial (IRR)" in str(error)
    assert error.report_date == "December 08, 2026"


def test_threads_wait_for_the_same_rates():
    results = []
    start = threading.Barrier(4)

    def work():
        start.wait()
        results.append(str(borvale.Converter("EUR", "USD")(10)))

    threads = [threading.Thread(target=work) for _ in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join(timeout=120)
    assert results == [EUR_TO_USD_10] * 4


# Each scenario in a process of its own: the rates in force are the process's.
# (statements, extra environment, what they print, the warnings' kinds)
OFFLINE = "http://127.0.0.1:1/"  # a closed port: every download fails
SCENARIOS = {
    "the first conversion downloads": (
        "print(borvale.convert(10, 'EUR', 'USD'))", {}, EUR_TO_USD_10, []),
    "offline, no cache: the shipped report": (
        ("print(borvale.obtain_rates(download=False, cache=False))", "print(borvale.convert(10, 'EUR', 'USD'))"),
        {}, f"RatesInfo(source='shipped-report', report_date='December 08, 2026')\n{EUR_TO_USD_10}",
        ["shipped-report"]),
    "a failed download, no cache: the shipped report": (
        "print(borvale.convert(10, 'EUR', 'USD'))", {"BORVALE_EXCHANGE_RATES_URL": OFFLINE}, EUR_TO_USD_10,
        ["shipped-report"]),
    "nothing at all": (
        "borvale.obtain_rates(download=False, cache=False, shipped_report=False)", {},
        "RateUnavailableError: no kept exchange rates (no cache file is used) and no shipped report", []),
    "a report file": (
        "print(borvale.load_rates_file(sys.argv[1]).source, borvale.convert(10, 'EUR', 'USD'))", {},
        f"report-file {EUR_TO_USD_10}", []),
    "a warning made an error": (
        ("warnings.simplefilter('error', borvale.RatesDateWarning)", "borvale.obtain_rates(download=False, cache=False)"),
        {}, "RatesDateWarning: no kept exchange rates", []),
}

PROGRAM = """
import sys, warnings
import borvale
warnings.simplefilter("always")
with warnings.catch_warnings(record=True) as caught:
    warnings.simplefilter("always")
    try:
        {code}
    except (borvale.BorvaleError, borvale.RatesDateWarning) as error:
        print(type(error).__name__ + ": " + str(error))
for w in caught:
    print("warning", w.category.__name__, w.message.kind, w.message.report_date, file=sys.stderr)
"""


def run_scenario(code, environment, tmp_path):
    env = dict(os.environ, XDG_CACHE_HOME=str(tmp_path), **environment)
    statements = (code,) if isinstance(code, str) else code
    program = PROGRAM.replace("{code}", "\n        ".join(statements))
    done = subprocess.run([sys.executable, "-c", program, str(conftest.FIXTURES / conftest.REPORT)], env=env,
                          capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    kinds = [line.split()[2] for line in done.stderr.splitlines() if line.startswith("warning RatesDateWarning")]
    return done.stdout.strip(), kinds


@pytest.mark.parametrize("scenario", SCENARIOS)
def test_rates_come_from_the_library_sources(scenario, tmp_path):
    code, environment, printed, kinds = SCENARIOS[scenario]
    out, warned = run_scenario(code, environment, tmp_path)
    assert out.startswith(printed)
    assert warned == kinds


def test_kept_rates_serve_when_the_download_fails(tmp_path):
    run_scenario("borvale.convert(1, 'EUR', 'USD')", {}, tmp_path)  # downloads, and keeps the rates
    out, kinds = run_scenario("print(borvale.obtain_rates().source, borvale.convert(10, 'EUR', 'USD'))",
                              {"BORVALE_EXCHANGE_RATES_URL": OFFLINE}, tmp_path)
    assert out == f"cache {EUR_TO_USD_10}"
    assert kinds == ["not-refreshed"]
