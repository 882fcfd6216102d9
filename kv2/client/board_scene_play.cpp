// Play on the board scene: the squares under a screen point, the clicks that select a piece
// and send a move, the move animation and its commit to the board model and the move list.
//
// Every move, the own ones included, comes back from the server before it is shown: it
// animates from its origin to its target and reaches the board model when the animation
// ends. A move that arrives while another animates commits the running one at once, so no
// move is lost and the order is kept.
#include <cmath>

#include "engines/hge/hge.h"
#include "engines/hge/hge_resource_manager.h"
#include "kv2/client/board_scene.h"
#include "kv2/client/client_state.h"
#include "kv2/client/dialog_stack.h"
#include "kv2/client/gui_list_box.h"
#include "kv2/client/log_context.h"
#include "kv2/client/move_notation.h"
#include "kv2/client/scene_sounds.h"
#include "platform/text/gbk.h"

namespace {

hgeAnimation* Animation(const char* name) {
  hgeResourceManager* resources = GetResourceManager();
  return resources != nullptr ? resources->GetAnimation(name) : nullptr;
}

bool IsAccepted(int code) { return code == MOVE_QUIET || code == MOVE_CAPTURE; }

}  // namespace

kv2::FlatGrid CBoardScene::FlatGridOnScreen() const {
  return kv2::FlatGrid{m_Layout.Board_Grids_Offset_X + GetX(),
                       m_Layout.Board_Grids_Offset_Y + GetY(), m_Layout.Board_Grid_Width,
                       m_Layout.Board_Grid_Height};
}

float CBoardScene::ColToX(int col) { return kv2::FlatColumnToX(FlatGridOnScreen(), m_OwnSide, col); }
float CBoardScene::RowToY(int row) { return kv2::FlatRowToY(FlatGridOnScreen(), m_OwnSide, row); }
int CBoardScene::XToCol(float x) { return kv2::FlatXToColumn(FlatGridOnScreen(), m_OwnSide, x); }
int CBoardScene::YToRow(float y) { return kv2::FlatYToRow(FlatGridOnScreen(), m_OwnSide, y); }

void CBoardScene::Pick3DSquare(float x, float y, int* row, int* col) {
  kv2::Pick3DSquare(m_Grid3D, m_OwnSide, x, y, row, col);
}

bool CBoardScene::IsTopWindow() {
  if (GetDialogStack().empty()) return GetStackIndex() == -1;
  return GetTopDialogIndex() == GetStackIndex();
}

void CBoardScene::GetGameState(GameStateRecord* state) {
  if (state != nullptr) *state = m_Board.GetGameState();
}

bool CBoardScene::LButtonDown(float x, float y) {
  if (HasFlag(SCENE_BOARD_3D)) return LButtonDown3D(x, y);
  if (TakesBoardClick(x, y)) ClickSquare(YToRow(y), XToCol(x));
  return false;
}

bool CBoardScene::LButtonDown3D(float x, float y) {
  if (TakesBoardClick(x, y)) {
    int row = -1, col = -1;
    Pick3DSquare(x, y, &row, &col);
    ClickSquare(row, col);
  }
  return false;
}

bool CBoardScene::TakesBoardClick(float x, float y) {
  if (!IsTopWindow() || !m_ActiveBoardRect.TestPoint(x, y)) return false;
  if (HasFlag(SCENE_MOVE_ANIMATING | SCENE_INPUT_LOCKED | SCENE_NOT_PLAYING)) return false;
  return !ShowsEarlierPosition();
}

bool CBoardScene::ShowsEarlierPosition() const {
  const int moves = m_Board.GetMoveCount();
  return moves > 0 && m_HistoryList != nullptr && m_HistoryList->GetSelectedItem() + 1 != moves;
}

void CBoardScene::ClickSquare(int row, int col) {
  if (!IsOnBoard(row, col)) return;
  BoardCell* square = &m_Board.m_Cells[row][col];
  // The side to move decides, not the own side: the input lock keeps the player's hands off
  // during the other side's turn, and offline both sides play on one board.
  if (m_Board.IsSideToMovePiece(row, col)) {
    m_PendingFrom = square;
    PlaySound(SOUND_SELECT);
    return;
  }
  if (m_PendingFrom == nullptr) return;
  const int code = m_Board.CheckMove(m_PendingFrom->row, m_PendingFrom->column, row, col);
  if (code == MOVE_GENERALS_FACING) {
    AddSystemText(GBK_TEXT("系统不允许对将").c_str(), true);
  } else if (IsAccepted(code)) {
    // The selection stays; the board changes only when the move comes back.
    if (m_SendMove != nullptr) {
      m_SendMove(m_PendingFrom, square);
    } else {
      ApplyRemoteMove(m_PendingFrom, square);
    }
  }
}

void CBoardScene::ApplyRemoteMove(const BoardCell* from, const BoardCell* to) {
  if (from == nullptr || to == nullptr) return;
  if (!IsOnBoard(from->row, from->column) || !IsOnBoard(to->row, to->column)) {
    LogContext("CBoardScene::ApplyRemoteMove", __LINE__, 2)
        .Log("move (%d,%d)-(%d,%d) is off the board: dropped", from->row, from->column, to->row,
             to->column);
    return;
  }
  StartMoveAnimation(&m_Board.m_Cells[from->row][from->column],
                     &m_Board.m_Cells[to->row][to->column]);
}

void CBoardScene::StartMoveAnimation(BoardCell* from, BoardCell* to) {
  if (from == nullptr || to == nullptr) return;
  // The running move goes to the board first, so this one starts from the position after it.
  if (HasFlag(SCENE_MOVE_ANIMATING)) CommitMove();

  m_Board.GotoMove(-1);
  SelectLastHistoryRow();

  ClearFlag(SCENE_IN_CHECK);
  if (hgeAnimation* check = Animation("Anim_BeenChecked")) check->bPlaying = false;
  SetFlag(SCENE_MOVE_ANIMATING);
  if (HasFlag(SCENE_BOARD_3D)) {
    if (hgeAnimation* take = Animation("Anim_TakeChess")) take->Play();
  }

  m_PendingFrom = from;
  m_PendingTo = to;
  // What moves is taken now: showing an earlier position rewrites the board's cells.
  m_MovingPiece = *from;
  m_MovingTarget = *to;
  m_MoveElapsed = 0;
  m_MoveVelocityX = m_MoveVelocityY = 0;
  const float t = m_Layout.Chess_Move_Time;
  if (!(t > 0)) {
    m_MoveElapsed = t;  // commits on the next frame
  } else {
    float fromX, fromY, toX, toY;
    if (HasFlag(SCENE_BOARD_3D)) {
      fromX = Get3DGridX(from->row, from->column), fromY = Get3DGridY(from->row, from->column);
      toX = Get3DGridX(to->row, to->column), toY = Get3DGridY(to->row, to->column);
    } else {
      fromX = ColToX(from->column), fromY = RowToY(from->row);
      toX = ColToX(to->column), toY = RowToY(to->row);
    }
    m_MoveVelocityX = (toX - fromX) / t;
    m_MoveVelocityY = (toY - fromY) / t;
  }

  const MoveSound sound = ChooseMoveSound(m_Board, *from, *to);
  if (sound.kind == MoveSound::Kind::CaptureTask) {
    m_Scheduler.CreateTask(CallbackPair::Of<&CBoardScene::CaptureSoundTask>(this), nullptr, 0,
                           false, 0);
  } else if (sound.kind == MoveSound::Kind::Play) {
    const HCHANNEL channel = PlaySound(sound.index);
    if (sound.keepChannel) m_MoveSoundChannel = channel;
  }
}

int CBoardScene::CaptureSoundTask(CFiberTask* task, int, const char*, int) {
  PlaySound(SOUND_PIECE_DOWN);
  if (task != nullptr) task->Wait(0.2f);
  PlaySound(SOUND_CAPTURE_SECOND);
  return 0;
}

void CBoardScene::CommitMove() {
  const BoardCell from = m_MovingPiece, to = m_MovingTarget;
  const bool animating = HasFlag(SCENE_MOVE_ANIMATING) && m_PendingTo != nullptr;
  int code = MOVE_ILLEGAL;
  if (animating) {
    const int before = m_Board.GetMoveCount();
    code = m_Board.MakeMove(from.row, from.column, to.row, to.column);
    if (IsAccepted(code) && m_Board.GetMoveCount() == before + 1) {
      const MoveRecord& record = m_Board.GetGameState().moves.back();
      AddHistoryRow(FormatMoveText(record.from, record.to, m_Board.GetMoveCount()));
    } else {
      // The server took a move the local rules refuse: the list keeps to the board.
      LogContext("CBoardScene::CommitMove", __LINE__, 2)
          .Log("move (%d,%d)-(%d,%d) refused by the board (%d)", from.row, from.column, to.row,
               to.column, code);
      if (m_HistoryList != nullptr && m_HistoryList->GetNumItems() != m_Board.GetMoveCount())
        RebuildHistoryList();
    }
  }

  m_PendingFrom = m_PendingTo = nullptr;
  ClearFlag(SCENE_MOVE_ANIMATING | SCENE_DRAW_PENDING);
  if (m_HistoryList != nullptr && m_HistoryList->GetSelectedItem() >= 1)
    ClearFlag(SCENE_UNDO_PENDING);

  const int toMove = m_Board.m_SideToMove;
  if (IsAccepted(code) && IsPlayingSide(toMove) && m_Board.m_Result[toMove] == RESULT_IN_CHECK) {
    SetFlag(SCENE_IN_CHECK);
    if (hgeAnimation* check = Animation("Anim_BeenChecked")) check->Play();
    if (m_MoveSoundChannel != 0) {
      if (HGE* hge = GetHge()) hge->Channel_Stop(m_MoveSoundChannel);
      m_MoveSoundChannel = 0;
    }
    // The voice of the player who gave check.
    const uint8_t voice = toMove != m_OwnSide ? m_VoiceSelf : m_VoiceOpponent;
    PlaySound(voice != 0 ? SOUND_CHECK_MALE : SOUND_CHECK_FEMALE);
  }
  if (HasFlag(SCENE_BOARD_3D)) {
    if (hgeAnimation* take = Animation("Anim_TakeChess")) take->Stop();
  }
}
