#!/usr/bin/env python3
"""Checks every unit's multiplier against the definition the unit list shows.

Reads one row per line from standard input, tab-separated:

    category  identifier  symbols  multiplier  definition
    mass      ounce-avoirdupois  oz  2.8349523125E-2  1/16 lb

and writes one line for each row whose multiplier is not its definition,
evaluated exactly and rounded once to 38 significant digits (ties to even);
nothing when all agree.

Lines that start with "=" are conversions between two rows of one category,

    =  velocity  mile-per-hour  kilometre-per-hour  60  96.56064

each checked against amount × from ÷ to evaluated exactly and rounded once:
correctly rounded, since the library converts with each multiplier's exact
fraction; within two units of the 38th digit where a definition involves π,
which no fraction holds and whose multiplier is rounded.

A definition is an expression, optionally followed by ", " and a note on the
standard or the choice it follows ("0.3048 m, international foot (1959)"),
or "base unit". The expression multiplies numbers (1/16, 1E-5, 365.25),
unit names with an optional ² or ³, π and parenthesised groups; "×", "·" and
a space multiply, "/" divides by the next factor alone. A unit name is an
identifier or symbol of the row's own category first, else of exactly one
other category (the bare prefixes of magnitude excepted), and stands for that
unit's own definition, exactly: "1/16 lb" is a sixteenth of 0.45359237 kg,
never of a rounded multiplier.
"""

import re
import sys
from decimal import Context, Decimal
from fractions import Fraction

DIGITS = 38
PI = Fraction(
    "3.14159265358979323846264338327950288419716939937510"
    "58209749445923078164062862089986280348253421170679"
)
TOKEN = re.compile(r"\s*(?:(?P<number>\d+(?:\.\d+)?(?:E[+-]?\d+)?)|(?P<op>[×·/()²³])|(?P<name>[^\s×·/()²³]+))")
POWERS = {"²": 2, "³": 3}


class DefinitionError(Exception):
    pass


def rounded(value):
    """value rounded to DIGITS significant digits, ties to even."""
    if value < 0:
        return -rounded(-value)
    n, d = value.numerator, value.denominator
    e = len(str(n)) - len(str(d)) - DIGITS
    while True:
        scaled = Fraction(n, d) / Fraction(10) ** e
        q, r = divmod(scaled.numerator, scaled.denominator)
        if q >= 10**DIGITS:
            e += 1
        elif q < 10 ** (DIGITS - 1):
            e -= 1
        else:
            break
    twice = 2 * r
    if twice > scaled.denominator or (twice == scaled.denominator and q % 2 == 1):
        q += 1
    return Fraction(q) * Fraction(10) ** e


class Tables:
    def __init__(self, rows):
        self.rows = rows
        self.values = {}
        self.pending = set()
        self.irrational = set()  # rows whose definition involves π
        self.evaluating = []

    def resolve(self, name, row):
        """The row a name in `row`'s definition stands for."""
        own = [r for r in self.rows if r is not row and r["category"] == row["category"] and name in r["names"]]
        if len(own) > 1:
            raise DefinitionError('"%s" names %d units of %s' % (name, len(own), row["category"]))
        if own:
            return own[0]
        others = [r for r in self.rows if r["category"] not in (row["category"], "magnitude") and name in r["names"]]
        categories = {r["category"] for r in others}
        if len(categories) == 1 and len(others) == 1:
            return others[0]
        if others:
            raise DefinitionError('"%s" names units of %s' % (name, ", ".join(sorted(categories))))
        return None

    def unit(self, name, power, row):
        if power > 1:
            whole = self.resolve(name + {2: "²", 3: "³"}[power], row)
            if whole is not None:
                return self.value(whole)
        found = self.resolve(name, row)
        if found is None:
            raise DefinitionError('unknown unit "%s"' % name)
        return self.value(found) ** power

    def value(self, row):
        key = (row["category"], row["identifier"])
        if key not in self.values:
            if key in self.pending:
                raise DefinitionError("%s %s is defined through itself" % key)
            self.pending.add(key)
            self.evaluating.append(key)
            try:
                self.values[key] = self.evaluate(row)
            finally:
                self.pending.discard(key)
                self.evaluating.pop()
        if key in self.irrational:
            self.irrational.update(self.evaluating)
        return self.values[key]

    def involves_pi(self, row):
        return (row["category"], row["identifier"]) in self.irrational

    def evaluate(self, row):
        expression = row["definition"].split(", ", 1)[0]
        if expression in ("base unit", "SI base unit"):
            return Fraction(1)
        tokens = []
        position = 0
        while position < len(expression):
            match = TOKEN.match(expression, position)
            if not match or match.end() == position:
                raise DefinitionError("cannot read %r" % expression[position:])
            tokens.append((match.lastgroup, match.group(match.lastgroup)))
            position = match.end()
        value, rest = self.product(tokens, row)
        if rest:
            raise DefinitionError("unexpected %r" % rest[0][1])
        return value

    def product(self, tokens, row):
        value, tokens = self.factor(tokens, row)
        while tokens and tokens[0] != ("op", ")"):
            divide = tokens[0] == ("op", "/")
            if tokens[0][0] == "op" and tokens[0][1] in "×·/":
                tokens = tokens[1:]
            factor, tokens = self.factor(tokens, row)
            value = value / factor if divide else value * factor
        return value, tokens

    def factor(self, tokens, row):
        if not tokens:
            raise DefinitionError("an expression ends too early")
        (kind, text), tokens = tokens[0], tokens[1:]
        if text == "(":
            value, tokens = self.product(tokens, row)
            if not tokens or tokens[0] != ("op", ")"):
                raise DefinitionError("a parenthesis is not closed")
            tokens = tokens[1:]
        elif kind == "op":
            raise DefinitionError("unexpected %r" % text)
        power = 1
        if tokens and tokens[0][0] == "op" and tokens[0][1] in POWERS:
            power = POWERS[tokens[0][1]]
            tokens = tokens[1:]
        if kind == "number":
            value = Fraction(text)
        elif kind == "name":
            if text != "π":
                return self.unit(text, power, row), tokens
            value = PI
            self.irrational.update(self.evaluating)
        return value**power, tokens


def main():
    rows = []
    conversions = []
    for line in sys.stdin.read().splitlines():
        if line.startswith("=\t"):
            conversions.append(line.split("\t")[1:])
            continue
        category, identifier, symbols, multiplier, definition = line.split("\t")
        names = {identifier, *symbols.split()}
        rows.append(dict(category=category, identifier=identifier, names=names, multiplier=multiplier,
                         definition=definition))
    tables = Tables(rows)
    for row in rows:
        where = "%s %s" % (row["category"], row["identifier"])
        try:
            if not row["definition"]:
                raise DefinitionError("no definition")
            expected = rounded(tables.value(row))
        except DefinitionError as error:
            print('%s: definition "%s": %s' % (where, row["definition"], error))
            continue
        if Fraction(row["multiplier"]) != expected:
            print('%s: the multiplier is %s, but "%s" rounds to %s' % (
                where, row["multiplier"], row["definition"], scientific(expected)))
    by_name = {(row["category"], row["identifier"]): row for row in rows}
    for category, source, target, amount, result in conversions:
        rows_of = by_name[(category, source)], by_name[(category, target)]
        try:
            exact = Fraction(amount) * tables.value(rows_of[0]) / tables.value(rows_of[1])
        except DefinitionError:
            continue  # reported with its row
        got = Fraction(result)
        if got == rounded(exact):
            continue
        if any(tables.involves_pi(row) for row in rows_of) and abs(got - exact) <= 2 * unit_of_last_digit(exact):
            continue
        print("%s: %s %s is %s %s, not %s" % (category, amount, source, scientific(rounded(exact)), target, result))


def unit_of_last_digit(value):
    """One unit of the 38th significant digit of a non-zero value."""
    value = abs(value)
    power = len(str(value.numerator)) - len(str(value.denominator))  # of the leading digit, or one above it
    if Fraction(10) ** power > value:
        power -= 1
    return Fraction(10) ** (power - DIGITS + 1)


def scientific(value):
    digits = Context(prec=DIGITS + 2)
    return "{:E}".format(digits.divide(Decimal(value.numerator), Decimal(value.denominator)).normalize(digits))


if __name__ == "__main__":
    main()
