/*
 * Splits a byte stream into length-prefixed frames and builds such frames. Feed alternates between
 * collecting the four header bytes and the body, keeping its progress in members so that input may
 * be cut anywhere.
 */
#include "hosts/table/transport/frame_reader.h"

#include <algorithm>

namespace table {

FrameReader::Status FrameReader::Feed(std::span<const std::uint8_t> bytes, const FrameHandler& onFrame) {
  if (m_Failed) return Status::TooLong;
  std::size_t i = 0;
  // The second condition delivers an empty frame whose header ends the input; without it, that
  // frame would wait for the next Feed.
  while (i < bytes.size() || (m_InBody && m_Need == 0)) {
    if (!m_InBody) {
      m_Head[m_HeadHave++] = bytes[i++];
      if (m_HeadHave < 4) continue;
      m_HeadHave = 0;
      const std::uint32_t length = std::uint32_t{m_Head[0]} | std::uint32_t{m_Head[1]} << 8 |
                                   std::uint32_t{m_Head[2]} << 16 | std::uint32_t{m_Head[3]} << 24;
      // Checked before the reserve, so an oversized length never causes an allocation.
      if (length > m_Max) {
        m_Failed = true;
        m_BadLength = length;
        return Status::TooLong;
      }
      m_InBody = true;
      m_Need = length;
      m_Body.clear();
      m_Body.reserve(length);
      continue;
    }
    const std::size_t take = std::min<std::size_t>(m_Need, bytes.size() - i);
    m_Body.insert(m_Body.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i),
                  bytes.begin() + static_cast<std::ptrdiff_t>(i + take));
    i += take;
    m_Need -= static_cast<std::uint32_t>(take);
    if (m_Need == 0) {
      // The state is reset before the handler runs, so MidFrame() is already false inside it. The
      // span points into m_Body, which the next frame overwrites, so a handler must copy what it
      // keeps.
      m_InBody = false;
      onFrame(m_Body);
    }
  }
  return Status::Ok;
}

void AppendFrame(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> body) {
  const auto n = static_cast<std::uint32_t>(body.size());
  const std::uint8_t head[4] = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                                static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
  out.insert(out.end(), head, head + 4);
  out.insert(out.end(), body.begin(), body.end());
}

std::vector<std::uint8_t> EncodeFrame(std::span<const std::uint8_t> body) {
  std::vector<std::uint8_t> out;
  out.reserve(body.size() + 4);
  AppendFrame(out, body);
  return out;
}

}  // namespace table
