// The board scene's game record, its music and the producer text.
#include <cstdlib>
#include <ctime>

#include "engines/hge/hge.h"
#include "engines/hge/hge_resource_manager.h"
#include "kv2/client/board_scene.h"
#include "kv2/client/client_logic.h"
#include "kv2/client/client_paths.h"
#include "kv2/client/client_state.h"
#include "kv2/client/game_record.h"
#include "platform/files/file_api.h"

namespace {

constexpr int kMusicVolume = 40;
// The track number is a remainder, so it runs from 0 to 2 and the files must be numbered Music0 to
// Music2 without a gap.
constexpr int kMusicTracks = 3;

}  // namespace

GameRecordFacts CBoardScene::RecordFacts() {
  GameRecordFacts facts;
  GetGameState(&facts.state);
  facts.ownSide = m_OwnSide;
  for (int i = 0; i < 3; ++i) facts.result[i] = m_Board.m_Result[i];
  // 1 is a red win, 2 a black win and 3 a draw; any other value is recorded as 0.
  facts.serverResult = m_ResultType >= 1 && m_ResultType <= 3 ? m_ResultType : 0;
  facts.self = {m_SelfName, m_SelfGrade, m_SelfFace, m_SelfScoreText};
  facts.opponent = {m_OpponentName, m_OpponentGrade, m_OpponentFace, m_OpponentScoreText};
  facts.date = RecordDateText();
  return facts;
}

bool CBoardScene::WriteGameRecord(const char* path) {
  return WriteGameRecordFile(path, RecordFacts());
}

// Update calls this every frame, so it acts only on a change: channel 0 means no music has been
// started. When a start fails, the channel stays 0 and the next frame tries again.
void CBoardScene::PlayMusic(bool on) {
  HGE* hge = GetHge();
  if (on && m_MusicChannel == 0) {
    hgeResourceManager* resources = GetResourceManager();
    if (hge == nullptr || resources == nullptr) return;
    // The seed changes once a second, so repeated tries within one second pick the same track.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const int track = std::rand() % kMusicTracks;
    const std::string path = FormatString(260, "%ssound\\%s\\Music%d.ogg", GetBaseDirectory(),
                                          kGameShortName, track);
    if (!PathFileExistsA(path.c_str())) return;
    if (const HEFFECT music = resources->GetEffect(path.c_str())) {
      m_MusicChannel = hge->Effect_PlayEx(music, kMusicVolume, 0, 1.0f, true);
    }
  } else if (!on && m_MusicChannel != 0) {
    if (hge != nullptr) hge->Channel_Stop(m_MusicChannel);
    // The channel is forgotten even without an engine, so switching music on later starts a new
    // track.
    m_MusicChannel = 0;
  }
}

void CBoardScene::ShowProducerInfo() {
  // The client keeps the box's handle and starts no second box while one shows.
  if (CClientLogic* client = GetCurrentClient()) client->ShowProducerText();
}
