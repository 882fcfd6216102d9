// Test harness of the game module: a module of either build with a recording notifier, the
// bytes it sends, the reports of the host's error value and VRet, and builders of server
// messages.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"
#include "hosts/hall/kerrow25/v_ret.h"
#include "platform/text/gbk.h"

namespace hallclient::testing {

// One recorded notification. The defaulted equality lets a test compare a whole list of notes with
// the expected one.
struct Note {
  uint32_t code;
  LPARAM lParam;
  bool operator==(const Note&) const = default;
};

// A made-up handle that no window stands behind: it may be compared, but not passed to a window
// call.
inline HWND TestWindow() { return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4D5000)); }

class ModuleHarness {
 public:
  static constexpr uintptr_t kContext = 0x77;

  // The callbacks capture `this`, so the harness must stay at its address; its mutex member
  // already rules out copying and moving. `flavour` is kept by reference and must outlive the
  // harness.
  explicit ModuleHarness(const Flavour& flavour, uint8_t seat = 1)
      : m_Flavour(flavour), module(flavour, TestWindow(), 0x4D5, nullptr, nullptr, nullptr) {
    module.SetMySeat(seat);
    module.SetNotifier([this](HWND window, UINT message, WPARAM code, LPARAM lParam) {
      std::lock_guard<std::mutex> lock(m_Lock);
      // Only notifications with the window and message number given to the constructor are kept;
      // others are dropped silently, so a wrong target shows up as a missing note.
      if (window == TestWindow() && message == 0x4D5) {
        notes.push_back({static_cast<uint32_t>(code), lParam});
      }
    });
    module.SetSendSink([this](const uint8_t* data, uint32_t size) {
      std::lock_guard<std::mutex> lock(m_Lock);
      sent.emplace_back(data, data + size);
    });
    m_OldSink = kerrow25::SetReportSink([this](const kerrow25::Report& r) {
      std::lock_guard<std::mutex> lock(m_Lock);
      reports.push_back(r);
    });
  }
  // Puts back the sink found at construction. Nested harnesses must therefore end in reverse
  // order, or the later one would restore a callback into a destroyed harness.
  ~ModuleHarness() { kerrow25::SetReportSink(m_OldSink); }

  HRESULT Feed(const std::vector<uint8_t>& bytes) {
    return module.HandleMessage(bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr,
                                kContext, 0);
  }
  // A server message of the build's size for `sub`, every payload byte 0 until set.
  MessageWriter Msg(uint8_t sub) const {
    // A sub id without an entry in the build's table gives a 4-byte message instead of a null
    // dereference.
    const auto* info = m_Flavour.FindServerMessage(sub);
    return MessageWriter(m_Flavour.mainType, sub, info ? info->size : 4);
  }
  // The opponent's move; dravo-hall adds both used times and the check flag.
  std::vector<uint8_t> Move(int fx, int fy, int tx, int ty, uint8_t check = 0, uint32_t redUsed = 0,
                            uint32_t blackUsed = 0) const {
    // Move(0, 9, 0, 8) writes 0, 9, 0, 8 to bytes 5 to 8. In a build other than hall the used
    // times and the check flag are ignored.
    MessageWriter w = Msg(DRAVO_MSG_USER_PLAYCHESS);
    w.U8(5, static_cast<uint8_t>(fx)).U8(6, static_cast<uint8_t>(fy));
    w.U8(7, static_cast<uint8_t>(tx)).U8(8, static_cast<uint8_t>(ty));
    if (m_Flavour.IsHall()) w.U32(9, redUsed).U32(13, blackUsed).U8(17, check);
    return w.Data();
  }
  // A game begins with the own seat (1) on red.
  std::vector<uint8_t> Begin(uint32_t step = 60, uint32_t game = 1200, uint32_t read = 30) const {
    MessageWriter w = Msg(DRAVO_MSG_GAMEBEGIN);
    w.U8(4, m_Flavour.IsHall() ? 1 : 2).U32(5, step).U32(9, game);
    if (m_Flavour.IsHall()) w.U32(13, read);
    return w.Data();
  }
  // Empties the list as it returns it, so the next call gives only what came later; ReportTexts,
  // by contrast, leaves its list in place.
  std::vector<Note> TakeNotes() {
    std::lock_guard<std::mutex> lock(m_Lock);
    return std::exchange(notes, {});
  }
  std::vector<std::string> ReportTexts() {
    std::lock_guard<std::mutex> lock(m_Lock);
    std::vector<std::string> out;
    for (const auto& r : reports) out.push_back(r.text);
    return out;
  }

  const Flavour& m_Flavour;
  Dravo_GameModule module;
  // These three lists are filled under the private m_Lock. Read them directly only while no other
  // thread is feeding the module.
  std::vector<Note> notes;
  std::vector<std::vector<uint8_t>> sent;
  std::vector<kerrow25::Report> reports;

 private:
  std::mutex m_Lock;
  kerrow25::ReportSink m_OldSink;
};

// What a refused message must leave alone.
struct RulesSnapshot {
  std::vector<uint8_t> board;
  uint8_t side, blackFlag, nego, undo, check;
  std::vector<XqMoveRecord> moves;
  uint32_t notation;
  std::vector<uint32_t> clocks;
  bool operator==(const RulesSnapshot&) const = default;
};

// The clocks are flattened as five values for side 0, five for side 1, then the three limits. A
// mismatch at index 9 is thus side 1's m_GameLeft (5 + 4).
inline RulesSnapshot TakeSnapshot(const Dravo_GameModule& m) {
  auto lock = m.m_Logic.Lock();
  const Dravo_Logic& l = m.m_Logic;
  std::vector<uint32_t> clocks;
  for (int s = 0; s < 2; ++s) {
    for (uint32_t v :
         {l.m_StepLeft[s], l.m_UsedTime[s], l.m_UsedAtMove[s], l.m_ReadLeft[s], l.m_GameLeft[s]}) {
      clocks.push_back(v);
    }
  }
  for (uint32_t v : {l.m_StepTime, l.m_GameTime, l.m_ReadTime}) clocks.push_back(v);
  return {std::vector<uint8_t>(std::begin(l.m_Board), std::end(l.m_Board)),
          l.m_Side,
          m.m_BlackFlag,
          l.m_NegoState,
          l.m_UndoPending,
          l.m_CheckFlag,
          l.m_MoveList.Snapshot(),
          m.m_Notation.GetCount(),
          clocks};
}

}  // namespace hallclient::testing
