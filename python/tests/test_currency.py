"""Currency through the library's exchange rates, downloaded from the tests'
own server on 127.0.0.1 (conftest.py), which serves the report in
tests/fixtures/."""

import threading

import pytest

import borvale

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
    assert error.currency == "IRR" and error.report_date == "December 08, 2026"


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
