// The protocol end of the table's own wire (plain_wire.h): a reference for the host ends, and
// the end that tests, the bench and scripted raw clients talk to.
#pragma once

#include "hosts/table/protocol_end.h"
#include "hosts/table/transport/frame_reader.h"

namespace table::plain {

class PlainEnd final : public ProtocolEnd {
 public:
  // A join names its table; a table not yet made is made with `options`.
  explicit PlainEnd(TableOptions options = {}, std::uint32_t maxFrame = kKerrowV2MaxFrame)
      : m_Options(options), m_MaxFrame(maxFrame) {}
  std::string_view Name() const override { return "plain"; }
  std::uint32_t MaxFrame() const override { return m_MaxFrame; }
  std::unique_ptr<EndSession> Open(const EndContext& context) override;

 private:
  TableOptions m_Options;
  std::uint32_t m_MaxFrame;
};

}  // namespace table::plain
