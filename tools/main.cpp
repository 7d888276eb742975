#include "cli/cli.h"

int main(int argc, char** argv) { return borvale::cli::main(argc, argv); }
