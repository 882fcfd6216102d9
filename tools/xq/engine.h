// The interface every rules engine offers the xq command line. One engine per deliverable's
// rules; each registers itself by name from its own <name>_engine.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/coord_move.h"
#include "testsupport/position.h"

namespace xq {

struct PlayResult {
  int code = 0;           // the engine's own code for the move
  bool accepted = false;  // applied to the position
  std::string notation;   // UTF-8, as the deliverable's move list writes it (no number, no side)
};

class Engine {
 public:
  virtual ~Engine() = default;
  // An engine option (e.g. "--own" "black"). Returns how many of {name, value} it used (1 or
  // 2), or 0 when it does not know the option.
  virtual int SetOption(std::string_view name, std::string_view value) {
    (void)name;
    (void)value;
    return 0;
  }
  // Sets up a position; false (with a reason) when the engine cannot represent it.
  virtual bool Setup(const testsupport::Position& position, std::string& error) = 0;
  // Number of leaf nodes `depth` plies below the current position.
  virtual uint64_t Perft(int depth) = 0;
  // Applies a move of the side to move as a local move.
  virtual PlayResult Play(const testsupport::CoordMove& move) = 0;
  // Called once after the moves of a run, with their results in order: an engine whose
  // notation is costly to read one move at a time fills it in here.
  virtual void NameMoves(std::vector<PlayResult>& results) { (void)results; }
  virtual testsupport::Position Current() const = 0;
};

using EngineFactory = std::function<std::unique_ptr<Engine>()>;

// Registers a factory under `name` (call from a static initialiser).
bool RegisterEngine(const std::string& name, EngineFactory factory);
std::unique_ptr<Engine> CreateEngine(std::string_view name);
std::vector<std::string> EngineNames();

}  // namespace xq

// In an engine file: XQ_REGISTER_ENGINE("kv2", Kv2Engine);
#define XQ_REGISTER_ENGINE(name, type)                                                      \
  namespace {                                                                               \
  const bool xqEngineRegistered =                                                           \
      ::xq::RegisterEngine(name, [] { return std::unique_ptr<::xq::Engine>(new type()); }); \
  }
