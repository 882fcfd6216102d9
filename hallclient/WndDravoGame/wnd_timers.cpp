// The window's timers: timer 10 (the selected piece's blink or pulse, the side-to-move icon,
// dravo-pellum's check animation, and the clock of the side to move, one second per whole
// second) and timer 3 (the replay run, one move a second).
#include "engines/vantor/v_sprite.h"
#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"
#include "hallclient/WndDravoGame/wnd_dravo_game.h"
#include "platform/clock/clock.h"

void CWndDravoGame::OnTimer(UINT_PTR id) {
  if (id == kTimerReplay) {
    ReplayForward();
    if (m_nReplayIndex >= static_cast<int>(m_Records.GetCount())) KillTimer(kTimerReplay);
    return;
  }
  if (id != kTimerPlay || !m_pGameModule) return;
  const bool selected = m_nSelX >= 0;
  if (m_T.selectionPulses) {
    if (selected) {
      if (m_bBlinkUp) {
        if (m_bySelBlink < 239) m_bySelBlink = static_cast<uint8_t>(m_bySelBlink + 16); else m_bBlinkUp = false;
      } else {
        if (m_bySelBlink > 63) m_bySelBlink = static_cast<uint8_t>(m_bySelBlink - 16); else m_bBlinkUp = true;
      }
    }
    StepPellumFades();
  } else if (selected) {
    m_bySelBlink = static_cast<uint8_t>((m_bySelBlink + 10) % 255);
  }
  if (IsPlaying()) {
    if (m_T.flavour->timeNegotiation) {
      auto lock = m_pGameModule->m_Logic.Lock();
      m_pGameModule->m_Logic.m_NegoState = 4;
    }
    m_byTurnBlink = static_cast<uint8_t>((m_byTurnBlink + 10) % 255);
    TickPlayClock();
  } else {
    m_Ticker.Stop();
  }
}

void CWndDravoGame::TickPlayClock() {
  const int ticks = m_Ticker.Fire(timeGetTime());
  if (ticks == 0) return;
  Dravo_Logic& logic = m_pGameModule->m_Logic;
  auto lock = logic.Lock();
  for (int i = 0; i < ticks; ++i) logic.TickClock(logic.m_Side);
}

// dravo-pellum's check animation: three frames fading in turn once the countdown starts.
void CWndDravoGame::StepPellumFades() {
  if (m_nFadeCountdown > 0) {
    if (m_nFadeCountdown == 10) m_DeadFade[0] = 102.0f;
    if (m_nFadeCountdown == 8) m_DeadFade[1] = 102.0f;
    if (m_nFadeCountdown == 6) m_DeadFade[2] = 102.0f;
    --m_nFadeCountdown;
  }
  constexpr float kStep[3] = {25.5f, 25.5f, 15.3f};
  for (int i = 0; i < 3; ++i) {
    if (m_DeadFade[i] <= 0.0f) continue;
    if (m_sprDeadAlpha[i] && m_sprDead[i]) m_sprDeadAlpha[i]->_BuildAlpha(m_sprDead[i], static_cast<uint8_t>(m_DeadFade[i]));
    m_DeadFade[i] -= kStep[i];
    if (m_DeadFade[i] < 0.0f) m_DeadFade[i] = 0.0f;
  }
}
