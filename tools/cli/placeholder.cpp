// Replaced by the command-line tool's implementation.
