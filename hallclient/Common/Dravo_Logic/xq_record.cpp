/*
 * Turns a move list into record bytes and back, with the file access around it. Saving encodes a
 * snapshot, so the list's own lock is taken only for the copy and not for the file work. Loading
 * decodes into a local vector and hands it to the caller's list only after the whole record has
 * passed, so a refused file leaves that list unchanged.
 */
#include "hallclient/Common/Dravo_Logic/xq_record.h"

#include "engines/vantor/v_file.h"
#include "hallclient/Common/Dravo_Logic/dravo_logic.h"

namespace hallclient {
namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  // Shifting fixes the byte order whatever the host uses: 0x1001 becomes 01 10 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool Fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}

}  // namespace

std::vector<uint8_t> EncodeXqRecord(const std::vector<XqMoveRecord>& moves) {
  std::vector<uint8_t> out;
  out.reserve(kXqPrefixSize + kXqRecordSize * moves.size());
  PutU32(out, kXqHeaderLength);
  PutU32(out, kXqVersion);
  PutU32(out, static_cast<uint32_t>(moves.size()));
  for (const auto& m : moves) {
    out.insert(out.end(), {m.fromX, m.fromY, m.toX, m.toY, m.captured});
  }
  return out;
}

bool DecodeXqRecord(const uint8_t* data, size_t size, std::vector<XqMoveRecord>& moves,
                    std::string* why) {
  if (size > kXqMaxFileSize) return Fail(why, "record too large");
  if (data == nullptr || size < kXqPrefixSize) return Fail(why, "record shorter than its header");
  if (GetU32(data) != kXqHeaderLength) return Fail(why, "header length is not 8");
  const uint32_t count = GetU32(data + 8);
  // Dividing the remaining size avoids an overflow that multiplying the count could cause. With 17
  // bytes, (17 - 12) / 5 = 1, so a count of 2 is refused before anything is reserved.
  if (count > (size - kXqPrefixSize) / kXqRecordSize) {
    return Fail(why, "move count exceeds the moves in the record");
  }
  std::vector<XqMoveRecord> result;
  result.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* p = data + kXqPrefixSize + kXqRecordSize * i;
    result.push_back({p[0], p[1], p[2], p[3], p[4]});
  }
  moves = std::move(result);
  return true;
}

}  // namespace hallclient

bool Dravo_Logic::SaveRecord(const std::string& path, const VArray<XqMoveRecord>& moveList) {
  const std::vector<uint8_t> bytes = hallclient::EncodeXqRecord(moveList.Snapshot());
  VFile file;
  if (file.Open(path.c_str(), VFile::kWrite) != 0) return false;
  const bool written =
      file.Write(bytes.data(), static_cast<uint32_t>(bytes.size())) == bytes.size();
  // Close is called first so that it also runs after a short write; both results must be good.
  return file.Close() == 0 && written;
}

bool Dravo_Logic::LoadRecord(const std::string& path, VArray<XqMoveRecord>& moveList) {
  VFile file;
  if (file.Open(path.c_str(), VFile::kRead) != 0) return false;
  // One byte above the limit, so an oversized file fails the decoder's size check instead of being
  // cut to a length that passes.
  std::vector<uint8_t> bytes(hallclient::kXqMaxFileSize + 1);
  const size_t n = file.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file.Close();
  std::vector<XqMoveRecord> moves;
  if (!hallclient::DecodeXqRecord(bytes.data(), n, moves)) return false;
  return moveList.Assign(moves);
}
