/*
 * Picks the table server's protocol end and frame limit by client: Hall and Pellum share the
 * Kerrow25 end under different builds, and any other client gets KerrowV2.
 */
#include "tools/dravo-table/table_ends.h"

#include "hosts/hall/server/kerrow25_end.h"
#include "hosts/kerrowv2/server/kerrowv2_end.h"

namespace dravo_table {

TableEnd MakeTableEnd(Client client) {
  if (client == Client::Hall || client == Client::Pellum) {
    auto settings = kerrow25::server::DefaultEndSettings(client == Client::Hall ? kerrow25::server::Build::Hall
                                                                                : kerrow25::server::Build::Pellum);
    // Copied before `settings` is moved into the end; read afterwards, the options would come from
    // a moved-from object.
    const table::TableOptions options = settings.options;
    return {std::make_unique<kerrow25::server::Kerrow25End>(std::move(settings)), options};
  }
  const auto settings = kerrowv2::server::DefaultEndSettings();
  return {std::make_unique<kerrowv2::server::KerrowV2End>(settings), settings.options};
}

std::uint32_t MaxFrameOf(Client client) {
  return client == Client::Hall || client == Client::Pellum ? kerrow25::server::kMaxMessage : 30720;
}

}  // namespace dravo_table
