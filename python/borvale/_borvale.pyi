# Types of the extension module borvale._borvale, for editors and type
# checkers; the package borvale re-exports them.
from collections.abc import Iterable
from decimal import Decimal
from fractions import Fraction
from typing import Literal, SupportsIndex, overload

__version__: str

# An amount, read exactly: a float at its shortest repr (0.1 is 0.1).
Amount = Decimal | int | str | Fraction | float | SupportsIndex

class Converter:
    """Two units, resolved once, that convert any number of values."""

    def __init__(self, from_units: str, to_units: str, *, strict: bool = False) -> None: ...
    @overload
    def __call__(self, value: Amount, *, as_str: Literal[False] = False) -> Decimal: ...
    @overload
    def __call__(self, value: Amount, *, as_str: Literal[True]) -> str: ...
    @overload
    def many(self, values: Iterable[Amount], *, as_str: Literal[False] = False) -> list[Decimal]: ...
    @overload
    def many(self, values: Iterable[Amount], *, as_str: Literal[True]) -> list[str]: ...
    @property
    def from_units(self) -> str: ...
    @property
    def to_units(self) -> str: ...
    @property
    def strict(self) -> bool: ...

def convert(value: Amount, from_units: str, to_units: str, *, strict: bool = False) -> Decimal: ...
@overload
def convert_many(
    values: Iterable[Amount], from_units: str, to_units: str, *, strict: bool = False, as_str: Literal[False] = False
) -> list[Decimal]: ...
@overload
def convert_many(
    values: Iterable[Amount], from_units: str, to_units: str, *, strict: bool = False, as_str: Literal[True]
) -> list[str]: ...
