#include <iostream>

#include "lengths.h"

int main() { std::cout << "1 mile = " << milesInKilometres("1") << " km\n"; }
