// CGameMsgBuffer: encoder and decoder of one game-message payload. Integers are 32-bit
// big-endian, clock values 32-bit IEEE floats in little-endian order, a board cell its four
// bytes, a string a big-endian length and that many GBK bytes. A read that finds too few
// bytes sets bit 0 and leaves its target untouched; a write that would pass the capacity sets
// bit 1 and writes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "kv2/client/board_types.h"

class CGameMsgBuffer {
 public:
  static constexpr int kCapacity = 30720;
  // Strings of this many bytes or more are not taken (read as empty and skipped).
  static constexpr uint32_t kMaxStringLength = 4096;
  enum : int { READ_ERROR = 1, WRITE_ERROR = 2 };

  CGameMsgBuffer() = default;
  virtual ~CGameMsgBuffer() = default;
  CGameMsgBuffer(const CGameMsgBuffer&) = delete;
  CGameMsgBuffer& operator=(const CGameMsgBuffer&) = delete;

  // A negative length, or bytes missing for a positive one, counts as a failed write.
  bool Write(const void* bytes, int length);
  // A negative length counts as a failed read.
  bool Read(void* destination, int length);

  CGameMsgBuffer& ReadUInt32(uint32_t& value);
  CGameMsgBuffer& ReadInt32(int32_t& value);
  CGameMsgBuffer& ReadByte(uint8_t& value);
  CGameMsgBuffer& ReadFloat(float& value);
  CGameMsgBuffer& ReadCell(BoardCell& cell);
  CGameMsgBuffer& ReadString(std::string& text);

  CGameMsgBuffer& WriteUInt32(uint32_t value);
  CGameMsgBuffer& WriteInt32(int32_t value);
  CGameMsgBuffer& WriteByte(uint8_t value);
  CGameMsgBuffer& WriteFloat(float value);
  CGameMsgBuffer& WriteCell(const BoardCell& cell);
  CGameMsgBuffer& WriteString(const std::string& text);

  const uint8_t* Data() const { return m_Data; }
  int Size() const { return m_Size; }
  int ReadPosition() const { return m_ReadPos; }
  void SetReadPosition(int position);
  int Remaining() const { return m_Size - m_ReadPos; }
  int ErrorFlags() const { return m_ErrorFlags; }
  bool HasError() const { return m_ErrorFlags != 0; }
  // A reader that finds a value out of range marks the payload as undecodable.
  void MarkReadError() { m_ErrorFlags |= READ_ERROR; }

 private:
  uint8_t m_Data[kCapacity] = {};
  int m_Size = 0;
  int m_ReadPos = 0;
  int m_ErrorFlags = 0;
};
