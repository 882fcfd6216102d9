// The table server's protocol end for each client: KerrowV2 for dravo-kv2, Kerrow25 for
// dravo-hall and dravo-pellum; the options of the tables it makes; its frame maximum.
#pragma once

#include <memory>

#include "hosts/table/protocol_end.h"
#include "tools/dravo-table/options.h"

namespace dravo_table {

struct TableEnd {
  std::unique_ptr<table::ProtocolEnd> end;
  table::TableOptions options;
};

TableEnd MakeTableEnd(Client client);
// The largest frame a client link of `client` takes.
std::uint32_t MaxFrameOf(Client client);

}  // namespace dravo_table
