// The library's version symbols.
//
//   BorvaleVersionNumber   // 1.0
//   BorvaleVersionString   // "@(#)PROGRAM:Borvale  PROJECT:Borvale-1\n"
#pragma once

#define BORVALE_VERSION_MAJOR 1
#define BORVALE_VERSION_MINOR 0
#define BORVALE_VERSION_PATCH 0
#define BORVALE_VERSION "1.0.0"

extern "C" {
extern const double BorvaleVersionNumber;
extern const unsigned char BorvaleVersionString[];
}
