// The consumer library's one function.
#pragma once

#include <string>

__attribute__((visibility("default"))) std::string milesInKilometres(const std::string& miles);
