/*
 * Passes the arguments, minus the program name, to RunCli.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/xq/cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return xq::RunCli(args, std::cout, std::cerr);
}
