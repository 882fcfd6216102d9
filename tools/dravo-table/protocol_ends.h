// The table server's protocol end for each client of dravo-table, the options of the table it
// plays at, and the rules' judge of its claims (none where the end needs none).
#pragma once

#include <memory>

#include "hosts/table/core/hooks.h"
#include "hosts/table/protocol_end.h"
#include "tools/dravo-table/options.h"

namespace dravo_table {

std::unique_ptr<table::ProtocolEnd> MakeEnd(Client client);
table::TableOptions TableOptionsFor(Client client);
std::unique_ptr<table::GameJudge> MakeJudge(Client client);

}  // namespace dravo_table
