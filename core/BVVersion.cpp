#include "borvale/BVVersion.h"

extern "C" {
const double BorvaleVersionNumber = BORVALE_VERSION_NUMBER;
const unsigned char BorvaleVersionString[] = "@(#)PROGRAM:Borvale  PROJECT:Borvale-" BORVALE_PROJECT_VERSION "\n";
}
