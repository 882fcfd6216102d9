// What the hosted table draws, read from the engine's draw log: clock digits, the blink of
// the marks, the moving piece drawn beside its origin, panel texts only with a face, the
// limit clock's warning, the turn lights, the last-move marks of the position shown, the 3D
// pieces' turn, the board cursors, and frames without any of the skin's resources.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engines/hge/hge_resource_manager.h"
#include "kv2/client/board_draw_values.h"
#include "kv2/client/board_table_fixture.h"
#include "kv2/client/client_logic.h"
#include "kv2/client/frame_loop.h"
#include "platform/text/gbk.h"

namespace {

using hge::testing::DrawRecord;
using kv2::testing::BoardTableTest;

std::vector<const DrawRecord*> Labelled(const std::vector<DrawRecord>& log, const std::string& prefix) {
  std::vector<const DrawRecord*> out;
  for (const auto& d : log)
    if (d.label.rfind(prefix, 0) == 0) out.push_back(&d);
  return out;
}

float CentreX(const DrawRecord& d) { return (d.v[0].x + d.v[1].x + d.v[2].x + d.v[3].x) / 4; }
float CentreY(const DrawRecord& d) { return (d.v[0].y + d.v[1].y + d.v[2].y + d.v[3].y) / 4; }

class DrawTest : public BoardTableTest {
 protected:
  // The top-left corner a sprite's Render(x, y) gives.
  std::pair<float, float> TopLeft(const char* sprite, float x, float y) {
    float hx = 0, hy = 0;
    if (hgeSprite* s = GetResourceManager()->GetSprite(sprite)) s->GetHotSpot(&hx, &hy);
    return {x - hx, y - hy};
  }
};

TEST_F(DrawTest, ClocksShowMinutesAndSecondsOfTheHour) {
  StartTable(false);
  struct Case {
    float seconds;
    const char* digits;
  } const cases[] = {{0, "0000"}, {-5, "0000"}, {59.9f, "0059"}, {3599.9f, "5959"}, {3600, "0000"}};
  HGE* hge = session.Client()->Engine();
  for (const Case& c : cases) {
    hge::testing::EnableDrawLog(true);
    hge->Gfx_BeginScene();
    scene->DrawClock(100, 40, c.seconds, 0xFF00FF00);
    hge->Gfx_EndScene();
    const auto log = hge::testing::DrawLog();
    hge::testing::EnableDrawLog(false);
    ASSERT_EQ(log.size(), 4u) << c.seconds;
    std::string digits;
    for (const auto& d : log) digits += d.label.back();
    EXPECT_EQ(digits, c.digits) << c.seconds;
    // Digit width 14 and splitter 6 in the skin: x, x + 14, x + 34, x + 48.
    const float lefts[] = {100, 114, 134, 148};
    for (int i = 0; i < 4; ++i) {
      float hx = 0, hy = 0;
      scene->m_ClockDigits[0]->GetHotSpot(&hx, &hy);
      EXPECT_FLOAT_EQ(log[static_cast<size_t>(i)].v[0].x, lefts[i] - hx) << c.seconds << " digit " << i;
      EXPECT_EQ(log[static_cast<size_t>(i)].v[0].col, 0xFF00FF00u);
    }
  }
}

TEST_F(DrawTest, MarksBlinkEveryThreeQuartersOfASecond) {
  StartTable(false);
  StartGame(SIDE_RED);
  PlayMove(7, 7, 7, 4);
  PlayMove(0, 7, 2, 6);
  scene->SetFlag(SCENE_IN_CHECK);  // once its run is over the check mark blinks with them
  if (hgeAnimation* check = GetResourceManager()->GetAnimation("Anim_BeenChecked")) check->Stop();
  ClickSquare(9, 0);  // a selection: the target mark stops blinking, the selection blinks
  ASSERT_NE(scene->m_PendingFrom, nullptr);
  scene->m_PendingFrom = nullptr;
  // The last frame before a step of the blink and the first after it.
  auto before = NextFrameDraws();
  float t1 = GetSceneTime();
  std::vector<DrawRecord> after;
  float t2 = t1;
  for (int i = 0; i < 40; ++i) {
    after = NextFrameDraws();
    t2 = GetSceneTime();
    if (kv2::BlinkColour(t2) != kv2::BlinkColour(t1)) break;
    before = after;
    t1 = t2;
  }
  ASSERT_NE(kv2::BlinkColour(t1), kv2::BlinkColour(t2)) << "no step within 1.6 s";
  EXPECT_LT(t2 - t1, 0.05f);
  EXPECT_EQ(std::floor(t2 * 1.3333334f), std::floor(t1 * 1.3333334f) + 1) << t1 << " " << t2;
  for (const char* name : {"sprChessGrid_AfterMove", "Anim_BeenChecked"}) {
    SCOPED_TRACE(name);
    const auto b = Labelled(before, name), a = Labelled(after, name);
    ASSERT_EQ(b.size(), 1u);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(b[0]->v[0].col, kv2::BlinkColour(t1));
    EXPECT_EQ(a[0]->v[0].col, kv2::BlinkColour(t2));
  }
  EXPECT_EQ(Labelled(before, "sprChessGrid_BeforeMove")[0]->v[0].col, kv2::kOpaqueWhite);
  // While a piece is selected the target mark stays opaque and the selection blinks.
  ClickSquare(9, 0);
  const auto selected = NextFrameDraws();
  EXPECT_EQ(Labelled(selected, "sprChessGrid_AfterMove")[0]->v[0].col, kv2::kOpaqueWhite);
  ASSERT_EQ(Labelled(selected, "sprChessGrid_Selected").size(), 1u);
  EXPECT_EQ(Labelled(selected, "sprChessGrid_Selected")[0]->v[0].col, kv2::BlinkColour(GetSceneTime()));
}

TEST_F(DrawTest, TheMovingPieceIsDrawnBesideItsOrigin) {
  StartTable(false);
  StartGame(SIDE_RED);
  driver->MoveNotify(7, 7, 7, 4);
  session.Tick(3);
  ASSERT_TRUE(scene->HasFlag(SCENE_MOVE_ANIMATING));
  const auto log = NextFrameDraws();
  const auto pieces = Labelled(log, "sprChess_");
  ASSERT_EQ(pieces.size(), 33u);
  // The last one drawn is the moving cannon, on its way along row 7.
  const DrawRecord& moving = *pieces.back();
  EXPECT_EQ(moving.label, "sprChess_Red_Mortar");
  const float expectedX = scene->ColToX(7) + scene->m_MoveVelocityX * scene->m_MoveElapsed;
  const float x0 = scene->ColToX(7);
  EXPECT_LT(CentreX(moving), x0 - 1);
  EXPECT_GT(CentreX(moving), scene->ColToX(4) + 1);
  // The moving piece stands where the origin's piece stands, shifted by v·t.
  const DrawRecord* origin = nullptr;
  for (const DrawRecord* p : pieces)
    if (p != &moving && p->label == "sprChess_Red_Mortar" && std::fabs(CentreY(*p) - CentreY(moving)) < 0.5f &&
        CentreX(*p) > x0 - 30)
      origin = p;
  ASSERT_NE(origin, nullptr) << "the origin keeps its piece";
  EXPECT_NEAR(CentreX(moving) - CentreX(*origin), expectedX - x0, 0.01);
}


// Glyph quads (no sprite name, a texture) inside a rectangle.
int TextQuadsIn(const std::vector<DrawRecord>& log, float x1, float y1, float x2, float y2) {
  int n = 0;
  for (const auto& d : log) {
    if (!d.label.empty() || d.texture == 0) continue;
    if (d.v[0].x >= x1 && d.v[0].x < x2 && d.v[0].y >= y1 && d.v[0].y < y2) ++n;
  }
  return n;
}

TEST_F(DrawTest, PanelTextsShowOnlyWithAFace) {
  StartTable(false);
  StartGame(SIDE_RED);
  struct Case {
    const char* face;
    bool texts;
    bool faceDrawn;
  } const cases[] = {{"", false, false},
                     {"share\\face\\3.bmp", true, true},
                     {"share\\face\\no-such-face.bmp", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    scene->SetSelfInfo("Name", "Grade", c.face, "Score");
    const auto log = NextFrameDraws();
    // Name, grade and score of the own panel lie in (644, 222)-(840, 262) in the skin.
    EXPECT_EQ(TextQuadsIn(log, 640, 218, 840, 262) > 0, c.texts);
    bool face = false;
    for (const auto& d : log)
      face |= d.label.empty() && std::fabs(d.v[0].x - 584) < 0.5f && std::fabs(d.v[0].y - 222) < 0.5f &&
              std::fabs(d.v[2].x - d.v[0].x - 48) < 0.5f;
    EXPECT_EQ(face, c.faceDrawn);
  }
}

TEST_F(DrawTest, TheLimitClockWarnsOnlyForTheSideToMoveUnderTenSeconds) {
  StartTable(false);
  struct Case {
    float limit;
    bool warn;
  } const cases[] = {{8, true}, {12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    driver->StartGame(SIDE_RED, SIDE_RED, 0, 0, c.limit);
    driver->TimeRule();
    const auto log = NextFrameDraws();
    const DWORD blink = kv2::BlinkColour(GetSceneTime());
    // Own limit clock at (920, 274), the opponent's at (920, 102).
    int own = 0, other = 0;
    for (const auto* d : Labelled(log, "sprClockNumber_")) {
      const float y = CentreY(*d);
      if (std::fabs(CentreX(*d) - 950) > 40) continue;
      if (y > 264 && y < 300) {
        ++own;
        EXPECT_EQ(d->v[0].col, c.warn ? kv2::WarningColour(blink) : kv2::kOpaqueWhite);
      } else if (y > 92 && y < 128) {
        ++other;
        EXPECT_EQ(d->v[0].col, kv2::kOpaqueWhite) << "the side not to move";
      }
    }
    EXPECT_EQ(own, 4);
    EXPECT_EQ(other, 4);
  }
}

TEST_F(DrawTest, TurnLightsByOwnSideAndSideToMove) {
  StartTable(false);
  struct Case {
    const char* what;
    int ownSide, firstSide;
    bool game;
    const char* own;    // at the own panel's point (584, 276), "" none
    const char* other;  // at the opponent's point (584, 104)
    bool ownToMove;
  } const cases[] = {
      {"red, red to move", 1, 1, true, "sprRedOpFlash_Down", "sprBlackOpFlash_Up", true},
      {"red, black to move", 1, 2, true, "sprRedOpFlash_Down", "sprBlackOpFlash_Up", false},
      {"black, red to move", 2, 1, true, "sprBlackOpFlash_Down", "sprRedOpFlash_Up", false},
      {"own side 0", 0, 1, true, "", "", false},
      {"no game", 1, 1, false, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.game) {
      StartGame(c.ownSide, c.firstSide);
    } else {
      scene->LoadSetup();
    }
    const auto log = NextFrameDraws();
    const DWORD blink = kv2::BlinkColour(GetSceneTime());
    const auto lights = Labelled(log, "spr");
    std::string own, other;
    DWORD ownColour = 0, otherColour = 0;
    for (const auto* d : lights) {
      if (d->label.find("OpFlash") == std::string::npos) continue;
      const auto [x, y] = TopLeft(d->label.c_str(), 584, 276);
      if (std::fabs(d->v[0].x - x) < 0.5f && std::fabs(d->v[0].y - y) < 0.5f) {
        own = d->label, ownColour = d->v[0].col;
      } else {
        other = d->label, otherColour = d->v[0].col;
      }
    }
    EXPECT_EQ(own, c.own);
    EXPECT_EQ(other, c.other);
    if (!own.empty()) {
      EXPECT_EQ(ownColour, c.ownToMove ? blink : kv2::kDimWhite);
      EXPECT_EQ(otherColour, c.ownToMove ? kv2::kDimWhite : blink);
    }
  }
}

TEST_F(DrawTest, LastMoveMarksAndCounterFollowThePositionShown) {
  StartTable(false);
  StartGame(SIDE_RED);
  PlayMove(7, 7, 7, 4);
  PlayMove(0, 7, 2, 6);
  scene->ClearFlag(SCENE_HISTORY_PINNED);
  scene->m_HistoryList->SetSelectedItem(0);
  scene->OnCommand(1);
  const auto log = NextFrameDraws();
  const auto before = Labelled(log, "sprChessGrid_BeforeMove"), after = Labelled(log, "sprChessGrid_AfterMove");
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(after.size(), 1u);
  const auto [bx, by] = TopLeft("sprChessGrid_BeforeMove", scene->ColToX(7), scene->RowToY(7));
  const auto [ax, ay] = TopLeft("sprChessGrid_AfterMove", scene->ColToX(4), scene->RowToY(7));
  EXPECT_FLOAT_EQ(before[0]->v[0].x, bx);
  EXPECT_FLOAT_EQ(before[0]->v[0].y, by);
  EXPECT_FLOAT_EQ(after[0]->v[0].x, ax);
  EXPECT_FLOAT_EQ(after[0]->v[0].y, ay);
  // The counter shows the row chosen: "第1步" (one glyph quad per character at (950, 326)).
  EXPECT_EQ(TextQuadsIn(log, 940, 316, 1010, 346), 3);
  // A format the skin should not have given is never handed to printf: the number alone.
  scene->m_Layout.CurrSteps_Format = "%s%n";
  EXPECT_EQ(TextQuadsIn(NextFrameDraws(), 940, 316, 1010, 346), 1);
}

TEST_F(DrawTest, ThreeDimensionalPiecesTurnByOwnSide) {
  StartTable(true);
  struct Case {
    int ownSide;
    int row, col;
    bool upsideDown;
  } const cases[] = {{1, 9, 0, false}, {1, 0, 0, true}, {2, 0, 0, false}, {2, 9, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "own side " << c.ownSide << " square " << c.row << "," << c.col);
    StartGame(c.ownSide);
    const auto log = NextFrameDraws();
    const std::string name = scene->PieceSprite(scene->m_Board.Cell(c.row, c.col).side, PIECE_CHARIOT);
    const float px = scene->Get3DGridX(c.row, c.col), py = scene->Get3DGridY(c.row, c.col);
    const DrawRecord* piece = nullptr;
    for (const auto* d : Labelled(log, name))
      if (std::fabs(CentreX(*d) - px) < 12 && std::fabs(CentreY(*d) - py) < 12) piece = d;
    ASSERT_NE(piece, nullptr);
    // The texture's top-left corner is drawn below its bottom-right one when turned by π.
    EXPECT_EQ(piece->v[0].y > piece->v[2].y, c.upsideDown);
  }
}

TEST_F(DrawTest, TheCursorSaysWhatAClickWouldDo) {
  StartTable(false);
  StartGame(SIDE_RED);
  SetPosition("3k5/9/9/9/3P5/9/9/8N/n7P/R2K5 w");
  auto cursorAt = [&](int row, int col) {
    auto [x, y] = SquarePoint(row, col);
    session.MoveMouse(x, y);
    session.Tick();
    hgeSprite* cursor = scene->GetGUI()->GetCursor();
    return cursor != nullptr ? cursor->GetName() : std::string("none");
  };
  EXPECT_EQ(cursorAt(9, 0), "curChess_Select");
  EXPECT_EQ(cursorAt(5, 5), "curChessBoard") << "nothing selected";
  ClickSquare(9, 0);  // the chariot
  EXPECT_EQ(cursorAt(9, 1), "curChess_Move");
  EXPECT_EQ(cursorAt(8, 0), "curChess_Kill");
  EXPECT_EQ(cursorAt(8, 1), "curChessBoard") << "a chariot does not move aslant";
  ClickSquare(7, 8);  // the horse, its leg toward row 9 blocked
  EXPECT_EQ(cursorAt(5, 7), "curChess_Move");
  EXPECT_EQ(cursorAt(9, 7), "curChess_Disabled");
  ClickSquare(4, 3);  // the soldier across the river
  EXPECT_EQ(cursorAt(4, 2), "curChess_Disabled") << "the generals would face each other";
  session.MoveMouse(800, 300);
  session.Tick();
  EXPECT_EQ(scene->GetGUI()->GetCursor()->GetName(), "curDefault") << "off the board";
  scene->SetFlag(SCENE_INPUT_LOCKED);
  EXPECT_EQ(cursorAt(9, 0), "curDefault") << "locked";
}

TEST_F(DrawTest, FramesWithoutTheSkinsResourcesDrawNothingAndGoOn) {
  StartTable(true);
  StartGame(SIDE_RED);
  PlayMove(7, 7, 7, 4);
  hgeResourceManager* skin = GetResourceManager();
  hgeResourceManager empty;
  SetResourceManager(&empty);
  for (int i = 0; i < 10; ++i) scene->m_ClockDigits[i] = nullptr;
  driver->MoveNotify(0, 7, 2, 6);
  scene->SetFlag(SCENE_IN_CHECK | SCENE_ANIM_WIN);
  scene->SetSelfInfo("Name", "Grade", "share\\face\\3.bmp", "Score");
  const auto log = NextFrameDraws();
  // Only the move list's own highlight, which the list keeps, is drawn.
  for (const DrawRecord* d : Labelled(log, "spr")) EXPECT_EQ(d->label, "sprListboxHightlight");
  FinishAnimation();
  EXPECT_EQ(scene->m_Board.GetMoveCount(), 2);
  SetResourceManager(skin);
}

}  // namespace
