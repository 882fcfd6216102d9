// One connection of the Tolvic end (tolvic_end.h tells the exchange): the host's frames in,
// read into calls of the table core (end_session.cpp), and the core's notices out as the
// host's down messages and game events (end_notices.cpp).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "hosts/tolvic/seam/game_records.h"
#include "hosts/tolvic/server/tolvic_end.h"
#include "hosts/tolvic/wire/link_frames.h"
#include "hosts/tolvic/wire/tolvic_wire.h"

namespace tolvic::server {

class EndSession final : public table::EndSession, public table::Participant {
 public:
  explicit EndSession(const table::EndContext& context);
  ~EndSession() override;

  void OnFrame(std::span<const std::uint8_t> frame) override;
  void OnClosed(table::CloseReason reason) override;

  void OnSeat(const table::SeatNotice& n) override;
  void OnGameStart(const table::GameStartNotice& n) override;
  void OnGameState(const table::GameSnapshot& s) override;
  void OnMove(const table::MoveNotice& n) override;
  void OnRequest(const table::RequestNotice& n) override;
  void OnAnswer(const table::AnswerNotice& n) override;
  void OnUndo(const table::UndoNotice& n) override;
  void OnTimeRule(const table::TimeRuleNotice& n) override;
  void OnResult(const table::ResultNotice& n) override;
  void OnRefused(std::string_view what, table::Refusal why) override;

 private:
  enum class Stage { Hello, Joining, In, Gone };

  // Frames in (end_session.cpp).
  void Hello(const wire::Hello& hello);
  void SiteCommand(const wire::SiteCmdUp& cmd);
  void LinkCommand(const wire::LinkFrameUp& frame);
  void Move(const RemoteMove& move);
  void Ask(table::RequestKind kind, const table::RequestArgs& args = {});
  void Answer(table::RequestKind kind, const std::vector<uint8_t>& data);
  void Claim(table::ClaimKind kind, int detail = 0, std::string text = {});
  // Drops the connection: the frame could not be read.
  void Bad(const std::string& why);

  // Frames out (end_notices.cpp).
  void Out(const wire::Down& down);
  void Event(int type, std::vector<uint8_t> payload = {});
  void SendComeback(const table::ClockSnapshot& clocks, const std::vector<table::PlayedMove>& moves,
                    const table::TimeRule& rule);
  void ResultEvent(const table::GameResult& result);
  bool IsPlayer() const { return m_Role == table::Role::Red || m_Role == table::Role::Black; }
  // The seat of a side (red 0, black 1) and of a participant.
  static uint8_t SeatOf(table::Side side) { return side == table::Side::Black ? 1 : 0; }
  uint8_t OwnSeat() const { return m_Role == table::Role::Black ? 1 : 0; }
  void Log(const std::string& line) const;

  table::EndContext m_Ctx;
  Stage m_Stage = Stage::Hello;
  table::ParticipantId m_Id = table::kNoParticipant;
  table::Role m_Role = table::Role::None;
  int32_t m_UserId = 0;
  std::vector<wire::Down> m_Held;  // what the core says while the join is under way
  wire::LinkFrameReader m_Link;
  // The seat each player the host knows of sits on.
  std::map<table::ParticipantId, uint8_t> m_Players;
  int m_LimitClaim = 2;  // the move limit the own board claimed (a watcher's: no capture)
};

}  // namespace tolvic::server
