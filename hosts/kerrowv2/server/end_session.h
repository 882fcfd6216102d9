// One connection of the KerrowV2 end (kerrowv2_end.h tells the exchange): it reads the
// host's hall packets into calls of the table core (end_session.cpp) and writes the core's
// notices as hall packets and game messages (end_notices.cpp).
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "hosts/kerrowv2/server/end_board.h"
#include "hosts/kerrowv2/server/hall_packets.h"
#include "hosts/kerrowv2/server/kerrowv2_end.h"

namespace kerrowv2::server {

class EndSession final : public table::EndSession, public table::Participant {
 public:
  EndSession(const table::EndContext& context, const EndSettings& settings);
  ~EndSession() override;

  void OnFrame(std::span<const std::uint8_t> frame) override;
  void OnClosed(table::CloseReason reason) override;

  void OnSeat(const table::SeatNotice& n) override;
  void OnGameStart(const table::GameStartNotice& n) override;
  void OnGameState(const table::GameSnapshot& s) override;
  void OnMove(const table::MoveNotice& n) override;
  void OnTurn(const table::TurnNotice& n) override;
  void OnRequest(const table::RequestNotice& n) override;
  void OnAnswer(const table::AnswerNotice& n) override;
  void OnUndo(const table::UndoNotice& n) override;
  void OnResult(const table::ResultNotice& n) override;
  void OnChat(const table::ChatNotice& n) override;
  void OnNegotiation(const table::NegotiationNotice& n) override;
  void OnTimeRule(const table::TimeRuleNotice& n) override;
  void OnRuleWarning(const table::WarningNotice& n) override;

 private:
  // What the host knows of someone at the table.
  struct Known {
    int32_t userId = 0;
    int32_t chair = 0;
    bool watching = false;
  };
  enum class Stage { Login, Joining, In, Gone };
  enum class Kind { Record, Game };  // game packets wait for the host's 301

  // Frames in.
  void Login(ByteView frame);
  void Refuse(int32_t result, const std::string& why);
  void Enter(ByteView frame);
  void GameMessage(ByteView frame);
  void PlayMove(ByteView payload);
  void Chat(ByteView frame);
  void Unreadable(ByteView frame, const std::string& what);

  // Frames out.
  void Out(Bytes packet, Kind kind);
  void Send(const Bytes& packet);
  void SendGame(uint32_t subType, Bytes payload);
  void SendTurn(const table::ClockSnapshot& clocks);
  void SendScene(const table::GameSnapshot& s);
  void SendTableValue(int32_t gameValue);
  void Resync();

  bool IsPlayer() const { return m_Role == table::Role::Red || m_Role == table::Role::Black; }
  table::Side OwnSide() const;  // a watcher sees the game from the chair it watches
  int32_t UserIdOf(table::ParticipantId who, int32_t given) const;
  void Log(const std::string& line) const;

  table::EndContext m_Ctx;
  const EndSettings& m_Settings;
  Stage m_Stage = Stage::Login;
  table::ParticipantId m_Id = table::kNoParticipant;
  table::Role m_Role = table::Role::None;
  int32_t m_UserId = 0, m_Table = -1, m_Chair = -1;
  std::string m_Name;
  bool m_Entered = false;  // the host's 301 came
  std::vector<std::pair<Bytes, Kind>> m_BeforeAck;
  std::deque<Bytes> m_HeldGame;
  std::map<table::ParticipantId, Known> m_Known;
  EndBoard m_Board;
  std::vector<table::Move> m_Moves;
};

}  // namespace kerrowv2::server
