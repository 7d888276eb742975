#include "borvale/BVVersion.h"

extern "C" {
const double BorvaleVersionNumber = 1.0;
const unsigned char BorvaleVersionString[] = "@(#)PROGRAM:Borvale  PROJECT:Borvale-1\n";
}
