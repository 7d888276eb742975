#!/usr/bin/env python3
"""Reference results for tests/decimal_differential_test.cpp.

Reads one operation per line from the file named by the first argument and
writes one result line per operation to the file named by the second:

    add 15e-1 -3e0        ->  ok -1.5
    div 1e0 3e0           ->  ok 0.33333333333333333333333333333333333333
    mul 1e100 1e100       ->  overflow
    pow 1e0 -166          ->  underflow
    div 1e0 0e0           ->  divzero
    parse 000.12500e+2    ->  ok 12.5
    cmp 10e-1 1e0         ->  ok 0
    conv 60e0 44704e-5 2777777777777777777777777777777777778e-37  ->  ok 96.56064

Operations: add, sub, mul, div (two decimal operands), pow (operand and a
power of ten), parse (one text, rounded to 38 digits like the parser), cmp
(the order of two operands: -1, 0 or 1), conv (a × b ÷ c, rounded once).

Each result is the exact result rounded once to 38 significant digits, ties
to even (Python's decimal module with an unbounded exponent), then checked
against the range of the C++ type: above (10^38 - 1) x 10^127 (an adjusted
exponent above 164) is an overflow; a non-zero value that cannot be written
with an exponent of at least -165 without dropping digits is an underflow.
Values in range are printed in plain notation without trailing zeros.
"""

import sys
from decimal import MAX_EMAX, MIN_EMIN, ROUND_HALF_EVEN, Context, Decimal
from fractions import Fraction

MAX_ADJUSTED = 164  # (10^38 - 1) x 10^127 has the adjusted exponent 127 + 37
MIN_EXPONENT = -165

CONTEXT = Context(prec=38, rounding=ROUND_HALF_EVEN, Emax=MAX_EMAX, Emin=MIN_EMIN, traps=[])


def plain(value):
    text = format(value, "f")
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


def classify(value):
    if value.is_zero():
        return "ok 0"
    if value.adjusted() > MAX_ADJUSTED:
        return "overflow"
    _, digits, exponent = value.as_tuple()
    trailing_zeros = len(digits) - len("".join(map(str, digits)).rstrip("0"))
    if exponent + trailing_zeros < MIN_EXPONENT:
        return "underflow"
    return "ok " + plain(value)


def evaluate(fields):
    op = fields[0]
    if op == "parse":
        return classify(CONTEXT.create_decimal(fields[1]))
    a = Decimal(fields[1])
    if op == "pow":
        return classify(a.scaleb(int(fields[2]), context=CONTEXT))
    b = Decimal(fields[2])
    if op == "cmp":
        return "ok %d" % ((a > b) - (a < b))
    if op == "add":
        return classify(CONTEXT.add(a, b))
    if op == "sub":
        return classify(CONTEXT.subtract(a, b))
    if op == "mul":
        return classify(CONTEXT.multiply(a, b))
    if op == "conv":
        exact = Fraction(a) * Fraction(b) / Fraction(fields[3])
        return classify(CONTEXT.divide(Decimal(exact.numerator), Decimal(exact.denominator)))
    if op == "div":
        if b.is_zero():
            return "divzero"
        return classify(CONTEXT.divide(a, b))
    raise ValueError("unknown operation: " + op)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: decimal_oracle.py OPERATIONS RESULTS")
    with open(sys.argv[1], encoding="ascii") as source, open(sys.argv[2], "w", encoding="ascii") as sink:
        sink.writelines(evaluate(line.split()) + "\n" for line in source if line.strip())


if __name__ == "__main__":
    main()
