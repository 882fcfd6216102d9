// One connection of the Kerrow25 end (kerrow25_end.h tells the exchange): the client's frames
// in as calls of the table core (end_session.cpp), the core's notices out as the build's
// messages (end_notices.cpp).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "hosts/hall/kerrow25/host_messages.h"
#include "hosts/hall/server/end_board.h"
#include "hosts/hall/server/kerrow25_end.h"

namespace kerrow25::server {

class EndSession final : public table::EndSession, public table::Participant {
 public:
  EndSession(const table::EndContext& context, const EndSettings& settings);
  ~EndSession() override;

  void OnFrame(std::span<const std::uint8_t> frame) override;
  void OnClosed(table::CloseReason reason) override;

  void OnSeat(const table::SeatNotice& n) override;
  void OnGameStart(const table::GameStartNotice& n) override;
  void OnGameState(const table::GameSnapshot& s) override;
  void OnNegotiation(const table::NegotiationNotice& n) override;
  void OnMove(const table::MoveNotice& n) override;
  void OnRequest(const table::RequestNotice& n) override;
  void OnAnswer(const table::AnswerNotice& n) override;
  void OnUndo(const table::UndoNotice& n) override;
  void OnRuleWarning(const table::WarningNotice& n) override;
  void OnResult(const table::ResultNotice& n) override;
  void OnChat(const table::ChatNotice& n) override;
  void OnRefused(std::string_view what, table::Refusal why) override;

 private:
  enum class Stage { Join, In, Gone };

  // Frames in.
  void Join(ByteView frame);
  void HostMessage(ByteView frame);
  void GameMessage(ByteView frame);
  void Drop(const std::string& why);

  // Frames out.
  void Send(Bytes message);
  void SendHost(const kerrow25::HostMessage& message) { Send(kerrow25::EncodeHostMessage(message)); }
  void SendSnapshot(const table::GameSnapshot& s);
  void Resync();

  bool IsPlayer() const { return m_Role == table::Role::Red || m_Role == table::Role::Black; }
  static uint8_t SeatOf(table::Side side) { return side == table::Side::Black ? 2 : side == table::Side::Red ? 1 : 0; }
  uint32_t Seconds(std::int64_t ms) const { return static_cast<uint32_t>(ms > 0 ? ms / 1000 : 0); }
  void Log(const std::string& line) const;

  table::EndContext m_Ctx;
  const EndSettings& m_Settings;
  Build m_Build;
  Stage m_Stage = Stage::Join;
  table::ParticipantId m_Id = table::kNoParticipant;
  table::Role m_Role = table::Role::None;
  uint32_t m_UserId = 0;
  int32_t m_Table = -1;
  std::map<table::ParticipantId, uint8_t> m_Seated;  // the players the client knows, by seat
  EndBoard m_Board;
  std::vector<WireMove> m_Moves;
  int32_t m_Score[2] = {1000, 1000};  // seats 1 and 2, for the result messages
};

}  // namespace kerrow25::server
