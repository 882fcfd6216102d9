// The game clock (timer 2, every second, started by ComebackGame): the side to move's step
// and game clocks, the byoyomi tag, the last ten seconds' sounds and board digit, and the
// own time running out.
#include <algorithm>
#include <cstdio>

#include "hosts/tolvic/seam/game_ids.h"
#include "platform/clock/clock.h"
#include "platform/text/gbk.h"
#include "tolvic/view/clock_reading.h"
#include "tolvic/view/game_view.h"
#include "tolvic/view/module_host.h"
#include "tolvic/view/view_controls.h"

namespace tolvic {

namespace {
constexpr int kByoyomiTag = 430;
}  // namespace

// Times in milliseconds go in and whole seconds come out. Byoyomi depends on usedMs alone, so a
// turn that crosses gameTime while it runs keeps its step time; the next turn of that side gets
// byoyomi.
ClockReading ReadClock(const TimeLimits& limits, int64_t usedMs, int64_t watchRemainderMs,
                       int64_t elapsedMs) {
  ClockReading r;
  int64_t stepMs = watchRemainderMs != 0 ? watchRemainderMs : int64_t{limits.stepTime};
  if (usedMs >= int64_t{limits.gameTime}) {
    r.byoyomi = true;
    stepMs = limits.byoyomi;
  }
  // Division truncates toward zero: with a step of 30000, an elapsed 30999 still reads 0 and only
  // 31000 reads -1, which OnClockTick takes as time up.
  r.stepSeconds = (stepMs - elapsedMs) / 1000;
  r.gameSeconds = std::max<int64_t>(0, int64_t{limits.gameTime} - (usedMs + elapsedMs)) / 1000;
  return r;
}

void CGameView::StartClock() {
  // Without a window the id stays 0, and OnTimer ignores clock ticks while it is 0.
  m_State.clockTimer = m_hWnd ? static_cast<unsigned>(SetTimer(kClockTimer, 1000)) : 0;
}

void CGameView::StopClock() {
  if (m_hWnd) KillTimer(kClockTimer);
  m_State.clockTimer = 0;
}

void CGameView::OnClockTick() {
  // Nothing is counted while paused; OnPlayResumed restarts turnStart.
  if (m_State.paused) return;
  const bool own = OwnTurn();
  // Unsigned 32-bit subtraction stays right when the tick counter wraps past its top.
  const int64_t elapsed = static_cast<uint32_t>(GetTickCount() - m_State.turnStart);
  const ClockReading r = ReadClock(m_State.table.limits, own ? m_State.ownUsed : m_State.opponentUsed,
                                   m_State.watchRemainder, elapsed);
  CImage& panel = own ? m_OwnPanel : m_OpponentPanel;
  if (r.byoyomi) {
    CImage tag;
    if (tag.LoadBitmapA(kByoyomiTag)) panel.CopyImage(2, 105, tag);
  }
  int64_t s = r.stepSeconds;
  if (s < 0) {
    // Only a playing client reports its own loss on time. The opponent's overrun is just shown as
    // 0.
    if (own && OwnState() == kStatePlaying) {
      SendSiteCmd(kSiteTimeUp, nullptr, 0);
      StopClock();
      SetResultText(GBK_TEXT("你因为用时超出，被判负！"));
    }
    s = 0;
  }
  if (own && s <= 10) {
    if (!Self()) return;
    if (OwnState() == kStatePlaying) {
      IGameHost* host = GameHost();
      if (m_State.soundOn && host) {
        char sound[16];
        std::snprintf(sound, sizeof sound, "%d.wav", static_cast<int>(s));
        host->PlaySound(sound, 0);
      }
      m_Board.ShowCountdownDigit(static_cast<int>(s));
    }
  }
  (own ? m_OwnGameClock : m_OpponentGameClock).ShowSeconds(r.gameSeconds);
  (own ? m_OwnStepClock : m_OpponentStepClock).ShowSeconds(s);
  // The panel repaints each second below 30, and above that only on multiples of 5: at 45 but not
  // at 47.
  if (s < 30 || s % 5 == 0) DrawPanel(own);
}

}  // namespace tolvic
