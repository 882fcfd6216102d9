#include "tools/dravo-table/protocol_ends.h"

#include "hosts/hall/server/kerrow25_end.h"
#include "hosts/kerrowv2/server/kerrowv2_end.h"
#include "hosts/tolvic/server/tolvic_end.h"
#include "tools/dravo-table/tolvic_rules.h"

namespace dravo_table {

namespace {
kerrow25::server::Build Kerrow25Build(Client c) {
  return c == Client::Pellum ? kerrow25::server::Build::Pellum : kerrow25::server::Build::Hall;
}
}  // namespace

std::unique_ptr<table::ProtocolEnd> MakeEnd(Client client) {
  if (client == Client::Tolvic) return std::make_unique<tolvic::server::TolvicEnd>();
  if (client == Client::Hall || client == Client::Pellum)
    return std::make_unique<kerrow25::server::Kerrow25End>(kerrow25::server::DefaultEndSettings(Kerrow25Build(client)));
  return std::make_unique<kerrowv2::server::KerrowV2End>();
}

table::TableOptions TableOptionsFor(Client client) {
  if (client == Client::Tolvic) return tolvic::server::DefaultTableOptions();
  if (client == Client::Hall || client == Client::Pellum)
    return kerrow25::server::DefaultEndSettings(Kerrow25Build(client)).options;
  return kerrowv2::server::DefaultEndSettings().options;
}

std::unique_ptr<table::GameJudge> MakeJudge(Client client) {
  // The tolvic clients claim repetition and move-limit draws from their own boards, one board
  // alone where only it sees them: the judge replays that board.
  if (client == Client::Tolvic) return std::make_unique<TolvicJudge>();
  return nullptr;
}

}  // namespace dravo_table
