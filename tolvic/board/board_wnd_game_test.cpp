// The first forty master games clicked on two board windows, one per player, as two seats
// would play them: each move is clicked at the cell centres of the mover's own board (its own
// side at the bottom), its report goes to the other board as an arriving move in that board's
// orientation, and at the end both boards hold the same game.
#include <gtest/gtest.h>

#include <array>

#include "testsupport/master_games.h"
#include "tolvic/testing/board_window_fixture.h"

namespace {

using tolvic::kModePlaying;

struct Seat {
  std::unique_ptr<tolvic::testing::HostDialog> host;
  std::unique_ptr<tolvic::testing::TestBoardWnd> board;
  tolvic::testing::BoardOwner owner;
  HBITMAP red = nullptr, black = nullptr;
};

class BoardGames : public tolvic::testing::UiTest {
 protected:
  void OpenSeat(Seat& s, int ownSide) {
    s.host = std::make_unique<tolvic::testing::HostDialog>(tolvic::testing::kBoardHostTemplate);
    s.board = std::make_unique<tolvic::testing::TestBoardWnd>();
    s.host->exchange = [&s](CDataExchange* dx) {
      DDX_Control(dx, tolvic::testing::kBoardId, *s.board);
    };
    ASSERT_TRUE(s.host->Create(tolvic::testing::kBoardHostTemplate));
    s.host->UpdateData(FALSE);
    const HINSTANCE module = tolvic::testing::SkinResourceModule();
    s.red = LoadBitmapA(module, MAKEINTRESOURCEA(485));
    s.black = LoadBitmapA(module, MAKEINTRESOURCEA(486));
    s.board->MoveWindow(0, 0, 488, 542);
    s.board->LoadBitmaps(s.red, s.black, 488, 542, &s.owner, 0);
    s.board->SetAnimate(0);
    s.board->Core().m_OwnSide = ownSide;
    s.board->Core().m_OwnSeat = ownSide;
    s.board->Reset();
    s.board->Core().m_PlayMode = kModePlaying;
    s.board->Redraw();
  }
  void CloseSeat(Seat& s) {
    if (s.host && s.host->m_hWnd) s.host->DestroyWindow();
    s.board.reset();
    s.host.reset();
    DeleteObject(s.red);
    DeleteObject(s.black);
  }
  void Click(Seat& s, int file, int rank) {
    const tolvic::BoardGeometry& g = s.board->Geometry();
    platform::testing::MouseClickAt(s.board->m_hWnd,
                                    POINT{g.originX + file * g.cellWidth + g.cellWidth / 2,
                                          g.originY + rank * g.cellHeight + g.cellHeight / 2});
  }
  platform::ui::DialogTemplateRegistration m_Template{tolvic::testing::BoardHostTemplate()};
};

TEST_F(BoardGames, MasterGamesClickedOnBothPlayersBoards) {
  const auto games = testsupport::LoadMasterGames(testsupport::MasterGamesPath());
  if (!games) GTEST_SKIP() << "master games not found at " << testsupport::MasterGamesPath();
  for (size_t g = 0; g < 40 && g < games->size(); ++g) {
    SCOPED_TRACE("game " + std::to_string(g + 1));
    std::array<Seat, 2> seats;
    OpenSeat(seats[0], 0);
    OpenSeat(seats[1], 1);
    const auto& moves = (*games)[g].moves;
    for (size_t ply = 0; ply < moves.size(); ++ply) {
      Seat& mover = seats[ply % 2];
      Seat& other = seats[1 - ply % 2];
      const auto from =
          tolvic::testing::ToScreen(mover.board->Core(), moves[ply].fromRow, moves[ply].fromCol);
      const auto to =
          tolvic::testing::ToScreen(mover.board->Core(), moves[ply].toRow, moves[ply].toCol);
      mover.owner.sent.clear();
      Click(mover, from.file, from.rank);
      Click(mover, to.file, to.rank);
      ASSERT_EQ(mover.board->Core().m_History.size(), ply + 1) << (*games)[g].moveTexts[ply];
      // The report, in the mover's orientation, arrives mirrored on the other board.
      const tolvic::testing::SentCmd* report = nullptr;
      for (const auto& c : mover.owner.sent) {
        if (c.link && c.cmd == 18 && !c.data.empty() && c.data[0] == 1) report = &c;
      }
      ASSERT_NE(report, nullptr);
      const int ff = 8 - report->data[2], fr = 9 - report->data[3];
      const int tf = 8 - report->data[4], tr = 9 - report->data[5];
      ASSERT_EQ(other.board->ApplyRemoteMove(other.board->Core().At(ff, fr), ff, fr, tf, tr, 0), 1);
    }
    // The same game on both boards: each square mirrored, the same history length and turn.
    for (int f = 0; f < 9; ++f) {
      for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(seats[0].board->Core().At(f, r), seats[1].board->Core().At(8 - f, 9 - r));
      }
    }
    EXPECT_EQ(seats[0].board->Core().m_History.size(), moves.size());
    EXPECT_EQ(seats[1].board->Core().m_History.size(), moves.size());
    EXPECT_EQ(seats[0].board->Core().m_SideToMove, seats[1].board->Core().m_SideToMove);
    for (Seat& s : seats) CloseSeat(s);
  }
}

}  // namespace
