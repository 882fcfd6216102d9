// Frames on a byte stream: a uint32 little-endian length, then that many bytes. The reader
// takes bytes as they come (any split) and checks each length against the maximum as soon as
// its four bytes are in, before any byte of the body is kept.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace table {

inline constexpr std::uint32_t kKerrowV2MaxFrame = 30720;

class FrameReader {
 public:
  enum class Status { Ok, TooLong };
  using FrameHandler = std::function<void(std::span<const std::uint8_t> frame)>;

  explicit FrameReader(std::uint32_t maxFrame) : m_Max(maxFrame) {}

  // Hands every frame completed by `bytes` to `onFrame`, in order. A length over the maximum
  // stops the reader for good (TooLong); the connection is to be dropped.
  Status Feed(std::span<const std::uint8_t> bytes, const FrameHandler& onFrame);

  bool MidFrame() const { return m_HeadHave > 0 || m_InBody; }  // part of a frame is held
  std::uint32_t BadLength() const { return m_BadLength; }
  std::uint32_t Max() const { return m_Max; }

 private:
  std::uint32_t m_Max;
  std::uint8_t m_Head[4] = {};
  int m_HeadHave = 0;
  bool m_InBody = false;
  bool m_Failed = false;
  std::uint32_t m_Need = 0;
  std::uint32_t m_BadLength = 0;
  std::vector<std::uint8_t> m_Body;
};

// One frame: the length, then the bytes.
std::vector<std::uint8_t> EncodeFrame(std::span<const std::uint8_t> body);
void AppendFrame(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> body);

}  // namespace table
