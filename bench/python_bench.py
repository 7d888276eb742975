#!/usr/bin/env python3
"""Borvale from Python, beside the same conversions in C++ and in Pint, in one run.

    taskset -c 3 /usr/bin/python3 bench/python_bench.py [--build build/ci] [--values N]

Over a mix of eight unit pairs, each with the same amounts, as data files hold
them (integers, a few decimals, a dozen digits, exponents):
  1. one conversion of a pre-parsed pair, Converter(from, to)(amount), beside
     the C++ call a C++ program makes for it (BVUnitConversion::between once,
     then convert on a decimal), timed in this process by
     borvale_bench_baseline: the time the Python layer adds per call;
  2. convert_many over a list of N values (Decimal, int and str amounts, Decimal
     and str results): values per second on the one core the process runs on;
  3. Pint (Debian's), value by value as its users write it,
     Quantity(v, u).to(t).magnitude and ureg.convert(v, u, t), on floats (its
     fastest scalar type), beside convert_many of the same floats; and, for
     scale, Pint on one NumPy array of floats, which is float arithmetic
     rather than the same conversions.
Each figure is the median of --repeat runs. The results of Borvale's calls are
checked against each other before anything is timed.
"""

import argparse
import os
import pathlib
import statistics
import sys
import time
from decimal import Decimal

# (Borvale's names, Pint's names) of each pair of the mix.
MIX = [
    (("mile", "km"), ("mile", "kilometer")),
    (("foot", "inch"), ("foot", "inch")),
    (("celsius", "fahrenheit"), ("degC", "degF")),
    (("pound", "kilogram"), ("pound", "kilogram")),
    (("acre", "square-metre"), ("acre", "meter**2")),
    (("kilowatt-hour", "joule"), ("kilowatt_hour", "joule")),
    (("psi", "kPa"), ("psi", "kilopascal")),
    (("GiB", "MB"), ("gibibyte", "megabyte")),
]


def everyday_amount(n):
    """Amounts as data files hold them: integers, a few decimals, a dozen
    digits, an exponent (the n-th of a fixed sequence)."""
    k = n * 7919 % 1000003
    return Decimal([str(k % 1000), f"{k % 400}.{k % 997:03d}", f"{k % 9 + 1}.{k * 104729 % 10**12:012d}",
                    f"{k % 99 + 1}e{k % 6 - 3}"][n % 4])


def median_seconds(function, repeat):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        function()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    root = pathlib.Path(__file__).resolve().parents[1]
    parser.add_argument("--build", type=pathlib.Path, default=root / "build" / "ci",
                        help="the build tree holding python/borvale and bench/ (default build/ci)")
    parser.add_argument("--values", type=int, default=1_000_000, help="values per convert_many run")
    parser.add_argument("--repeat", type=int, default=5, help="runs of each measurement; the median counts")
    parser.add_argument("--smoke", action="store_true", help="a short run that only checks the benchmark works")
    args = parser.parse_args()
    if args.smoke:
        args.values, args.repeat = 2000, 1
    sys.path[:0] = [str(args.build / "python"), str(args.build / "bench")]

    import borvale
    import borvale_bench_baseline as baseline

    cpus = os.sched_getaffinity(0)
    print(f"borvale {borvale.__version__}; Python {sys.version.split()[0]}; "
          f"{'one core: ' + str(min(cpus)) if len(cpus) == 1 else f'{len(cpus)} cores (pin with taskset -c N)'}")

    amounts = [everyday_amount(n) for n in range(1, args.values + 1)]
    long_amounts = [Decimal(n) / 7 for n in range(1, args.values + 1)]  # 28 digits each
    integers = list(range(1, args.values + 1))
    texts = [str(a) for a in amounts]
    single_count = max(1000, args.values // 10)
    cpp_count = single_count * 10

    # Agreement first: every way of converting gives the same digits.
    for (source, target), _ in MIX:
        convert = borvale.Converter(source, target)
        sample = amounts[:50]
        one = [convert(a) for a in sample]
        assert one == convert.many(sample) == borvale.convert_many(texts[:50], source, target)
        assert [str(d) for d in one] == convert.many(sample, as_str=True)

    print("\n1. one conversion of a pre-parsed pair, ns per call: C++, Python, what Python adds (at most 1000)")
    added = []
    python_single = {}
    for (source, target), _ in MIX:
        convert = borvale.Converter(source, target)
        sample = amounts[:single_count]
        cpp = statistics.median(baseline.nanoseconds_per_conversion(source, target, str(sample[0]), cpp_count)
                                for _ in range(args.repeat))
        python = median_seconds(lambda: [convert(a) for a in sample], args.repeat) / len(sample) * 1e9
        python_single[source, target] = python
        added.append(python - cpp)
        print(f"   {source + ' -> ' + target:28} {cpp:8.1f} {python:8.1f} {python - cpp:8.1f}")
    print(f"   most added: {max(added):.1f} ns")

    print(f"\n2. convert_many over {args.values} values, M values/s on one core (at least 3)")
    to_km = borvale.Converter("mile", "km")
    many = {}
    for label, values, as_str in [("Decimal -> Decimal", amounts, False), ("int -> Decimal", integers, False),
                                  ("str -> Decimal", texts, False), ("Decimal -> str", amounts, True),
                                  ("str -> str", texts, True), ("28 digits, Decimal -> Decimal", long_amounts, False)]:
        seconds = median_seconds(lambda: to_km.many(values, as_str=as_str), args.repeat)
        many[label] = len(values) / seconds / 1e6
        print(f"   {label:32} {many[label]:8.2f}")
    mix_seconds = median_seconds(lambda: [borvale.convert_many(amounts, s, t) for (s, t), _ in MIX], args.repeat)
    mix_rate = len(MIX) * len(amounts) / mix_seconds / 1e6
    print(f"   {'the mix, Decimal -> Decimal':32} {mix_rate:8.2f}")

    import pint

    ureg = pint.UnitRegistry()
    floats = [float(a) for a in amounts[:max(1000, single_count // 10)]]
    print(f"\n3. Pint {pint.__version__} on floats beside Borvale on the same values, ns per value; Borvale's lead, "
          f"convert_many against each Pint call (at least 50)")
    print(f"   {'pair':28} {'Pint Q.to':>10} {'Pint convert':>12} {'Borvale one':>12} {'Borvale many':>12} "
          f"{'lead Q.to':>10} {'lead convert':>12}")
    leads = []
    for (source, target), (pint_source, pint_target) in MIX:
        quantity = ureg.Quantity
        pint_to = median_seconds(lambda: [quantity(v, pint_source).to(pint_target).magnitude for v in floats],
                                 args.repeat) / len(floats) * 1e9
        pint_convert = median_seconds(lambda: [ureg.convert(v, pint_source, pint_target) for v in floats],
                                      args.repeat) / len(floats) * 1e9
        ours_many = median_seconds(lambda: borvale.convert_many(floats, source, target), args.repeat) \
            / len(floats) * 1e9
        ours_one = python_single[source, target]
        leads.append((pint_to / ours_many, pint_convert / ours_many))
        print(f"   {source + ' -> ' + target:28} {pint_to:10.0f} {pint_convert:12.0f} {ours_one:12.0f} "
              f"{ours_many:12.0f} {pint_to / ours_many:9.0f}x {pint_convert / ours_many:11.0f}x")
    print(f"   least lead: {min(l[0] for l in leads):.0f}x over Pint's Quantity(v, u).to(t), "
          f"{min(l[1] for l in leads):.0f}x over ureg.convert(v, u, t)")
    try:
        import numpy

        array = numpy.array(floats * 10)
        seconds = median_seconds(lambda: ureg.Quantity(array, "mile").to("kilometer"), args.repeat)
        print(f"   for scale: Pint on one NumPy array of {len(array)} floats, mile -> km: "
              f"{seconds / len(array) * 1e9:.1f} ns per value (binary floating point, not exact)")
    except ImportError:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
