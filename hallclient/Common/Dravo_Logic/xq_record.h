// The `.xq` record file: little-endian uint32 header length (8), uint32 version (0x1001),
// uint32 move count n, then n 5-byte move records, oldest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hallclient/Common/Dravo_Logic/xq_move_record.h"

namespace hallclient {

constexpr uint32_t kXqHeaderLength = 8;
constexpr uint32_t kXqVersion = 0x1001;
constexpr size_t kXqPrefixSize = 12;
constexpr size_t kXqRecordSize = 5;
// Records larger than this are refused unread (far beyond any game).
constexpr size_t kXqMaxFileSize = 1 << 20;

std::vector<uint8_t> EncodeXqRecord(const std::vector<XqMoveRecord>& moves);

// Reads a record; false (with a reason) when the header length is not 8, the count promises
// more moves than the bytes hold, or the input is too large. The version is not checked, and
// bytes after the n-th move are ignored.
bool DecodeXqRecord(const uint8_t* data, size_t size, std::vector<XqMoveRecord>& moves,
                    std::string* why = nullptr);

}  // namespace hallclient
