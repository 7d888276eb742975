// The library's log lines in Python's logging, under the logger "borvale"
// (which, as a library's logger should, has a NullHandler: nothing is shown
// unless the program configures logging):
//
//     logging.basicConfig()
//     borvale.convert(10, "EUR", "IRR")
//     # WARNING:borvale:unknown currency: Iranian Rial (21), then RateUnavailableError
//
// Lines may be logged on any thread, with or without the GIL; they wait in
// a queue until the next call into the package hands them to logging.
#pragma once

namespace borvale::python {

// Sets the library's log sink; called once, when the module is loaded.
void initLog();

// Hands the lines logged since the last call to logging. Needs the GIL.
void flushLog();

}  // namespace borvale::python
