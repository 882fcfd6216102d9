// A whole master game at the hosted table: the own moves clicked on the board through the
// engine window, the other side's played by the scripted server, the server's result for
// the side that moved last, the result dialog, SaveResult with a scripted file name, and
// the saved record read back against the moves and the move list.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "kv2/client/command_map.h"
#include "kv2/client/game_flow_fixture.h"
#include "kv2/client/skin_dialog.h"
#include "kv2/client/testing/mxq_reader.h"
#include "platform/files/path_map.h"
#include "platform/ui/file_dialog.h"
#include "testsupport/master_games.h"

namespace kv2::testing {

struct MasterRun {
  int ownSide;
  bool view3D;
  std::vector<int> pictures;  // plies after which the table is saved as PNG (0: none)
  std::string name;           // prefix of the pictures
  bool print = true;          // each move with its notation on stdout
};

class MasterGameTest : public GameFlowTest {
 protected:
  static constexpr int kWinnerValue = 12;

  void TearDown() override { platform::ui::SetFileDialogResponder(nullptr); }

  void Play(const testsupport::MasterGame& game, const MasterRun& run) {
    platform::ui::ClearShownFileDialogs();
    StartFlow(run.ownSide, run.view3D);
    if (HasFatalFailure()) return;
    StartServerGame();
    const int plies = static_cast<int>(game.moves.size());
    ASSERT_GT(plies, 0);
    for (int i = 0; i < plies; ++i) {
      const auto& m = game.moves[static_cast<size_t>(i)];
      const int mover = i % 2 == 0 ? SIDE_RED : SIDE_BLACK;
      session.Tick(5 + (i % 4) * 10);  // the player thinks
      if (mover == run.ownSide) {
        const size_t refused = server->refused.size();
        ClickSquare(m.fromRow, m.fromCol);
        ClickSquare(m.toRow, m.toCol);
        ASSERT_EQ(server->refused.size(), refused) << "ply " << i + 1;
      } else {
        ASSERT_TRUE(server->PlayOpponentMove(m.fromRow, m.fromCol, m.toRow, m.toCol))
            << "ply " << i + 1 << " " << game.moveTexts[static_cast<size_t>(i)];
      }
      session.Tick();
      FinishAnimation();
      ASSERT_EQ(scene->m_Board.GetMoveCount(), i + 1)
          << "ply " << i + 1 << " " << game.moveTexts[static_cast<size_t>(i)];
      ASSERT_EQ(server->Board().GetMoveCount(), i + 1);
      if (run.print) {
        const MoveRecord& r = scene->m_Board.GetGameState().moves.back();
        std::cout << run.name << " " << game.moveTexts[static_cast<size_t>(i)] << " "
                  << platform::text::GbkToUtf8(FormatMoveText(r.from, r.to, i + 1)) << "\n";
      }
      for (int p : run.pictures) {
        if (p == i + 1) {
          session.Tick();
          EXPECT_FALSE(session.SaveFrame(run.name + "-ply" + std::to_string(p) + ".png").empty());
        }
      }
    }
    ASSERT_EQ(HistoryRows(), ModelRows());

    // The server gives the side that moved last the win.
    const int winner = plies % 2 == 1 ? SIDE_RED : SIDE_BLACK;
    const int redValue = winner == SIDE_RED ? kWinnerValue : -kWinnerValue;
    server->EndGame(winner, redValue, -redValue);
    session.Tick(static_cast<int>((1.7f + scene->m_Layout.Result_DisplayTime) * 25) + 1);
    auto* dialog = dynamic_cast<CDlgGameResult*>(GetTopDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetName(), winner == SIDE_RED ? "dlgGameRedWin" : "dlgGameBlackWin");
    EXPECT_EQ(dialog->m_OwnName, "alice");
    EXPECT_EQ(dialog->m_OpponentName, "bob");
    EXPECT_EQ(dialog->m_OwnScore, winner == run.ownSide ? kWinnerValue : -kWinnerValue);
    if (!run.pictures.empty()) {
      session.Tick();
      EXPECT_FALSE(session.SaveFrame(run.name + "-result.png").empty());
    }

    // SaveResult, pressed on the dialog, answered with a scripted name.
    const std::filesystem::path file = session.skin.Root() / (run.name + ".mxq");
    platform::ui::SetFileDialogResponder([file](const platform::ui::FileDialogRequest&) {
      return std::optional<std::string>(platform::files::ToWindowsName(file.string()));
    });
    const std::vector<RecordEntryView> expected = ExpectedMoves();
    PressButton(dialog, 28);
    ASSERT_EQ(platform::ui::ShownFileDialogs().size(), 1u) << "SaveResult was not pressed";
    EXPECT_EQ(GetTopDialog(), scene);
    CheckRecord(file, expected, winner, run.ownSide);
  }

  // What the record must hold for each move, taken before the table is reset: the server's
  // own board for the squares and pieces, the client's for the seconds, the list's texts.
  struct RecordEntryView {
    MoveRecord record;
    uint32_t seconds;
    std::string listRow;
  };
  std::vector<RecordEntryView> ExpectedMoves() const {
    std::vector<RecordEntryView> out;
    const auto& serverMoves = server->Board().GetGameState().moves;
    const auto& clientMoves = scene->m_Board.GetGameState().moves;
    const auto rows = HistoryRows();
    for (size_t i = 0; i < serverMoves.size(); ++i) {
      out.push_back({serverMoves[i], clientMoves[i].elapsedSeconds, rows[i]});
    }
    return out;
  }

  void PressButton(CSkinWindow* window, int id) {
    hgeGUIObject* button = window->GetGUI()->GetCtrl(id);
    ASSERT_NE(button, nullptr);
    const int x = static_cast<int>((button->rect.x1 + button->rect.x2) / 2);
    const int y = static_cast<int>((button->rect.y1 + button->rect.y2) / 2);
    session.MoveMouse(x, y);
    session.Tick();
    session.Click(x, y);
    session.Tick();
  }

  void CheckRecord(const std::filesystem::path& file, const std::vector<RecordEntryView>& moves,
                   int winner, int ownSide) {
    std::string error;
    auto parsed = ReadMxqFile(file, &error);
    ASSERT_TRUE(parsed) << error;
    auto game = ReadMxqGame(*parsed, &error);
    ASSERT_TRUE(game) << error;
    EXPECT_EQ(game->self, ownSide);
    EXPECT_EQ(game->first, SIDE_RED);
    EXPECT_EQ(game->dataKeys.at(3), ownSide == SIDE_RED ? "Red_Name" : "Black_Name");
    EXPECT_EQ((ownSide == SIDE_RED ? game->red : game->black).name, "alice");
    EXPECT_EQ(game->result, winner);
    EXPECT_EQ(game->resultRed, winner == SIDE_RED ? 9 : 6);
    EXPECT_EQ(game->resultBlack, winner == SIDE_RED ? 6 : 9);
    ASSERT_EQ(game->moves.size(), moves.size());
    for (size_t i = 0; i < moves.size(); ++i) {
      SCOPED_TRACE("move " + std::to_string(i + 1));
      const MoveRecord& r = moves[i].record;
      const MxqMove& m = game->moves[i];
      EXPECT_EQ(std::vector<int>(m.step, m.step + 4),
                (std::vector<int>{r.from.row, r.from.column, r.to.row, r.to.column}));
      EXPECT_EQ(std::vector<int>(m.data, m.data + 4),
                (std::vector<int>{r.from.side, r.from.type, r.to.side, r.to.type}));
      EXPECT_EQ(m.seconds, static_cast<int>(moves[i].seconds));
      EXPECT_EQ(m.text, FormatMoveText(r.from, r.to, 0));
      // The move list's row is the same text after its number and side.
      const std::string& row = moves[i].listRow;
      ASSERT_GE(row.size(), m.text.size());
      EXPECT_EQ(row.substr(row.size() - m.text.size()), m.text);
    }
  }
};

}  // namespace kv2::testing
