// The xq command line: `xq perft ENGINE [OPTIONS] DEPTH [FEN]` and
// `xq play ENGINE [OPTIONS] MOVE...` (option --fen FEN). Exit codes: 0 done, 1 a move was
// refused, 2 usage error.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace xq {

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace xq
