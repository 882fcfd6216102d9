/*
 * Checks that FrameReader gives the same result however the stream is cut, and that it stays
 * stopped after an oversized length. The table test runs each byte sequence through FeedAll in
 * several piece sizes and compares status, frame sizes and whether a frame was left unfinished.
 * The second test compares body contents and keeps using one reader after its failure.
 */
#include "hosts/table/transport/frame_reader.h"

#include <gtest/gtest.h>

namespace table {
namespace {

// A length prefix with no body behind it, for lengths that must be refused from the header alone.
std::vector<std::uint8_t> Header(std::uint32_t n) {
  return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16),
          static_cast<std::uint8_t>(n >> 24)};
}

struct Fed {
  FrameReader::Status status;
  std::vector<std::size_t> sizes;  // of the frames delivered
  bool midFrame;
};

// Feeds `bytes` in pieces of `chunk` bytes (0: all at once).
Fed FeedAll(const std::vector<std::uint8_t>& bytes, std::size_t chunk) {
  FrameReader reader(kKerrowV2MaxFrame);
  Fed fed{FrameReader::Status::Ok, {}, false};
  // At least 1, so the loop's step is never zero even for empty input.
  const std::size_t step = chunk ? chunk : std::max<std::size_t>(1, bytes.size());
  // Stops at the first TooLong, as a connection would be dropped there.
  for (std::size_t i = 0; i < bytes.size() && fed.status == FrameReader::Status::Ok; i += step) {
    const std::size_t n = std::min(step, bytes.size() - i);
    fed.status = reader.Feed({bytes.data() + i, n}, [&](std::span<const std::uint8_t> f) { fed.sizes.push_back(f.size()); });
  }
  fed.midFrame = reader.MidFrame();
  return fed;
}

std::vector<std::uint8_t> Frame(std::uint32_t length) {
  std::vector<std::uint8_t> body(length);
  for (std::uint32_t i = 0; i < length; ++i) body[i] = static_cast<std::uint8_t>(i * 7);
  return EncodeFrame(body);
}

TEST(FrameReader, LengthsAndSplits) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    FrameReader::Status status;
    std::vector<std::size_t> sizes;
    bool midFrame;
  };
  std::vector<std::uint8_t> two = Frame(1);
  const auto second = Frame(30720);
  two.insert(two.end(), second.begin(), second.end());
  std::vector<std::uint8_t> cut = Frame(100);
  // Leaves 50 of 104 bytes: the 4-byte header and 46 of the 100 body bytes.
  cut.resize(50);
  const std::vector<std::uint8_t> over = Header(30721);
  std::vector<std::uint8_t> goodThenOver = Frame(3);
  goodThenOver.insert(goodThenOver.end(), over.begin(), over.end());
  // A byte after the refused header, which must not be taken as the start of anything.
  goodThenOver.push_back(1);
  const Case cases[] = {
      {"length 0", Frame(0), FrameReader::Status::Ok, {0}, false},
      {"length 1", Frame(1), FrameReader::Status::Ok, {1}, false},
      {"length 30720", Frame(30720), FrameReader::Status::Ok, {30720}, false},
      {"length 30721 refused on its header", over, FrameReader::Status::TooLong, {}, false},
      {"a huge length", Header(0xFFFFFFFF), FrameReader::Status::TooLong, {}, false},
      {"cut inside the body", cut, FrameReader::Status::Ok, {}, true},
      {"cut inside the header", {5, 0}, FrameReader::Status::Ok, {}, true},
      {"two frames back to back", two, FrameReader::Status::Ok, {1, 30720}, false},
      {"a good frame, then one too long", goodThenOver, FrameReader::Status::TooLong, {3}, false},
  };
  for (const Case& c : cases) {
    // Pieces of 1 and 3 bytes split the four-byte header itself; 4096 cuts only the long bodies,
    // and 0 feeds everything in one call.
    for (const std::size_t chunk : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
      const Fed fed = FeedAll(c.bytes, chunk);
      EXPECT_EQ(fed.status, c.status) << c.name << " in pieces of " << chunk;
      EXPECT_EQ(fed.sizes, c.sizes) << c.name << " in pieces of " << chunk;
      if (c.status == FrameReader::Status::Ok) {
        EXPECT_EQ(fed.midFrame, c.midFrame) << c.name << " " << chunk;
      }
    }
  }
}

TEST(FrameReader, BodiesArriveIntactAndTheReaderStaysStopped) {
  FrameReader reader(10);
  std::vector<std::vector<std::uint8_t>> got;
  // Copies the bytes, because the reader reuses its body buffer for later frames.
  auto keep = [&](std::span<const std::uint8_t> f) { got.emplace_back(f.begin(), f.end()); };
  const auto frame = EncodeFrame(std::vector<std::uint8_t>{9, 8, 7});
  ASSERT_EQ(reader.Feed(frame, keep), FrameReader::Status::Ok);
  ASSERT_EQ(got, (std::vector<std::vector<std::uint8_t>>{{9, 8, 7}}));
  EXPECT_EQ(reader.Feed(Header(11), keep), FrameReader::Status::TooLong);
  EXPECT_EQ(reader.BadLength(), 11u);
  // The same frame was accepted above, so this refusal comes from the earlier failure and not from
  // its length of 3 against the maximum of 10.
  EXPECT_EQ(reader.Feed(frame, keep), FrameReader::Status::TooLong);
  EXPECT_EQ(got.size(), 1u);
}

}  // namespace
}  // namespace table
