// A table under test: the client hosted on a private skin copy (sound on, music off, the
// flat or the 3D view as asked), its board scene, and a driver that plays the server's part
// by calling the scene as the message handlers will. Helpers click squares through the
// engine window, read the sounds the recording device heard and the draw log of one frame.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engines/hge/hge_testing.h"
#include "kv2/client/board_scene.h"
#include "kv2/client/client_state.h"
#include "kv2/client/gui_list_box.h"
#include "kv2/client/move_notation.h"
#include "kv2/client/testing/board_setup.h"
#include "kv2/client/scene_sounds.h"
#include "kv2/client/testing/client_session.h"
#include "kv2/client/testing/scene_driver.h"
#include "platform/audio/current_device.h"
#include "testsupport/position.h"

namespace kv2::testing {

class BoardTableTest : public ::testing::Test {
 protected:
  // Writes the settings the scene reads at every game start, then starts the client.
  void StartTable(bool view3D) {
    ASSERT_TRUE(session.skin.Ok()) << SkinCopy::Source();
    WriteSetup(view3D);
    ASSERT_TRUE(session.Start());
    scene = GetBoardScene();
    ASSERT_NE(scene, nullptr);
    driver = std::make_unique<SceneDriver>(scene);
    session.Tick();
  }

  void WriteSetup(bool view3D) {
    std::ofstream out(session.skin.Root() / "Skin" / "Dravo" / "Setup.ini", std::ios::trunc);
    out << "[GAMESETUP]\nENABLESOUND=1\nENABLEMUSIC=0\nENABLE3DBOARD=" << (view3D ? 1 : 0)
        << "\n";
  }

  // A game started and released for the first move.
  void StartGame(int ownSide, int firstSide = SIDE_RED) {
    driver->StartGame(ownSide, firstSide);
    driver->TimeRule();
    session.Tick();
  }

  // Replaces the scene's board by a position ("rnbakabnr/... w"), keeping the game's rules.
  // Take-backs replay from the opening, so they do not apply to such a board.
  void SetPosition(const char* fen) {
    auto position = testsupport::ParseFen(fen);
    ASSERT_TRUE(position.has_value()) << fen;
    std::string error;
    ASSERT_TRUE(SetupPosition(scene->m_Board, *position, error, scene->m_GameTime,
                              scene->m_StepTime, scene->m_LimitTime))
        << error;
  }

  // The screen point of a square in the scene's view, as whole pixels.
  std::pair<int, int> SquarePoint(int row, int col) const {
    float x, y;
    if (scene->HasFlag(SCENE_BOARD_3D)) {
      x = scene->Get3DGridX(row, col), y = scene->Get3DGridY(row, col);
    } else {
      x = scene->ColToX(col), y = scene->RowToY(row);
    }
    return {static_cast<int>(x), static_cast<int>(y)};
  }

  void ClickSquare(int row, int col) {
    auto [x, y] = SquarePoint(row, col);
    session.Click(x, y);
  }

  // Ticks until the running move animation has been committed (at most two seconds).
  void FinishAnimation() {
    for (int i = 0; i < 50 && scene->HasFlag(SCENE_MOVE_ANIMATING); ++i) session.Tick();
  }

  // The echo of a move, played out to its commit.
  void PlayMove(int fromRow, int fromCol, int toRow, int toCol) {
    driver->EchoAndRelease(fromRow, fromCol, toRow, toCol);
    FinishAnimation();
  }

  // The sounds started since the last ClearSounds, by sound table index (-1 for others),
  // with their times in virtual milliseconds.
  struct Heard {
    int index;
    uint64_t time;
    platform::audio::ChannelId channel;
  };
  std::vector<Heard> Played() const {
    std::vector<Heard> out;
    auto recorder = platform::audio::CurrentRecorder();
    if (!recorder) return out;
    for (const auto& e : recorder->Events()) {
      if (e.kind != platform::audio::SoundEvent::Kind::Play) continue;
      int index = -1;
      for (int i = 0; i < SOUND_COUNT; ++i)
        if (SoundFileName(i) == e.name) index = i;
      out.push_back({index, e.time, e.channel});
    }
    return out;
  }
  std::vector<int> PlayedIndices() const {
    std::vector<int> out;
    for (const Heard& h : Played()) out.push_back(h.index);
    return out;
  }
  std::vector<platform::audio::ChannelId> Stopped() const {
    std::vector<platform::audio::ChannelId> out;
    if (auto recorder = platform::audio::CurrentRecorder())
      for (const auto& e : recorder->Events())
        if (e.kind == platform::audio::SoundEvent::Kind::Stop) out.push_back(e.channel);
    return out;
  }
  void ClearSounds() {
    if (auto recorder = platform::audio::CurrentRecorder()) recorder->Clear();
  }

  // The draw log of the next frame.
  std::vector<hge::testing::DrawRecord> NextFrameDraws() {
    hge::testing::EnableDrawLog(true);
    session.Tick();
    std::vector<hge::testing::DrawRecord> log = hge::testing::DrawLog();
    hge::testing::EnableDrawLog(false);
    return log;
  }

  std::vector<std::string> HistoryRows() const {
    std::vector<std::string> rows;
    if (GuiListBox* list = scene->m_HistoryList)
      for (int i = 0; i < list->GetNumItems(); ++i) rows.push_back(list->GetItemText(i));
    return rows;
  }

  // Rows made from the board's records: what the list must show.
  std::vector<std::string> ModelRows() const {
    std::vector<std::string> rows;
    const auto& moves = scene->m_Board.GetGameState().moves;
    for (size_t i = 0; i < moves.size(); ++i)
      rows.push_back(FormatMoveText(moves[i].from, moves[i].to, static_cast<int>(i) + 1));
    return rows;
  }

  ClientSession session;
  CBoardScene* scene = nullptr;
  std::unique_ptr<SceneDriver> driver;
};

}  // namespace kv2::testing
