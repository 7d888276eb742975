"""Several Python threads converting at once, with one shared Converter and
with their own: each gets what one thread alone gets. convert_many releases
the GIL while it converts, so the threads' conversions overlap."""

import threading
from concurrent.futures import ThreadPoolExecutor
from decimal import Decimal

import borvale

THREADS = 8
VALUES = [Decimal(n) / 9 for n in range(3000)]
PAIRS = [("mile", "km"), ("celsius", "fahrenheit"), ("acre", "hectare"), ("GiB", "MB")]


def test_threads_sharing_a_converter_agree_with_one_thread():
    shared = borvale.Converter("mile", "km")
    expected = [shared(v) for v in VALUES]
    start = threading.Barrier(THREADS)

    def work(k):
        start.wait()
        if k % 2:
            return shared.many(VALUES)
        return [shared(v) for v in VALUES]

    with ThreadPoolExecutor(THREADS) as pool:
        results = list(pool.map(work, range(THREADS)))
    assert all(result == expected for result in results)


def test_threads_with_pairs_of_their_own_agree_with_one_thread():
    expected = {pair: borvale.convert_many(VALUES, *pair, as_str=True) for pair in PAIRS}
    start = threading.Barrier(THREADS)

    def work(k):
        pair = PAIRS[k % len(PAIRS)]
        start.wait()
        return pair, borvale.convert_many(VALUES, *pair, as_str=True)

    with ThreadPoolExecutor(THREADS) as pool:
        for pair, result in pool.map(work, range(THREADS)):
            assert result == expected[pair]
