// The .xq record reader, then the replay of whatever it accepted onto a board with notation
// (as the window's record view does), then the writer: what was read must write back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "hallclient/Common/Dravo_Logic/dravo_logic.h"
#include "hallclient/Common/Dravo_Logic/notation_list.h"
#include "hallclient/Common/Dravo_Logic/xq_record.h"
#include "hosts/hall/kerrow25/v_ret.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    kerrow25::SetReportSink([](const kerrow25::Report&) {});
    return true;
  }();
  (void)quiet;
  std::vector<XqMoveRecord> moves;
  if (!hallclient::DecodeXqRecord(data, size, moves)) return 0;
  const std::vector<uint8_t> bytes = hallclient::EncodeXqRecord(moves);
  std::vector<XqMoveRecord> again;
  if (!hallclient::DecodeXqRecord(bytes.data(), bytes.size(), again) || again != moves)
    std::abort();

  VArray<XqMoveRecord> records;
  records.Assign(moves);
  Dravo_Logic replay(hallclient::kHallFlavour);
  NotationList notation;
  replay.ReplayMoves(records, records.GetCount(), &notation);
  while (replay.UndoMove(false)) {
  }
  return 0;
}
