// Results of a game: chat lines and a box. dravo-hall shows the round results of its score
// record (codes 0xC0000050-53); dravo-pellum the game ends with the end message's values
// (0xC0000002, 04, 08, 09 and the late player's 0A). A seat the result names that is not
// 1 or 2 gets the neutral text, so every game ends and offers its record.
#include <string>

#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"
#include "hallclient/Common/Dravo_GameModule/game_messages.h"
#include "hallclient/WndDravoGame/result_text.h"
#include "hallclient/WndDravoGame/wnd_dravo_game.h"
#include "platform/text/gbk.h"

using hallclient::wnd::Bounded;
using hallclient::wnd::FillText;
using hallclient::wnd::kResultBoxBuffer;
using hallclient::wnd::kResultLineBuffer;

namespace {

namespace hc = hallclient;

std::string Gbk(const char* utf8) { return platform::text::Utf8ToGbk(utf8); }

bool KnownSeat(LPARAM seat) { return seat == 1 || seat == 2; }

}  // namespace

// dravo-hall, 0xC0000050 (round over), 51 (a seat escaped), 52 (a seat resigned), 53 (dismissed).
void CWndDravoGame::ShowRoundResult(uint32_t code, LPARAM seat) {
  const uint32_t kind = code - hc::NOTIFY_ROUNDRESULT_0;
  const bool money = m_pGameModule->IsMoneyGame();
  const bool match = IsMatchRoom();
  if (kind == 1 && SetTimeDialogOpen()) EndSetTimeDialog(0);
  // A seat the server names that no window knows: the game ends with the neutral text.
  const uint32_t shown = (kind == 1 || kind == 2) && !KnownSeat(seat) ? 3 : kind;
  std::string first, title;
  bool emptyLineFirst = false;
  switch (shown) {
    case 0:
      first = Gbk("本轮结束！\n本轮分数如下：\n");
      title = Gbk("游戏结束");
      emptyLineFirst = money && !match;
      break;
    case 1:
      first = FillText(Gbk("%s逃跑了！成绩统计如下：\n"), {SeatName(static_cast<int>(seat))});
      title = Gbk("用户逃跑");
      break;
    case 2:
      first = FillText(Gbk("%s认输了！！成绩统计如下："), {SeatName(static_cast<int>(seat))});
      title = Gbk("用户认输");
      emptyLineFirst = money;
      break;
    default:
      first = Gbk("本局结束！成绩统计如下：");
      title = Gbk("棋局解散");
      emptyLineFirst = money;
      break;
  }
  std::string box;
  auto add = [&](const std::string& line, bool toBox) {
    const std::string bounded = Bounded(line, kResultLineBuffer);
    AddChatLine(bounded);
    if (toBox) box = Bounded(box + bounded, kResultBoxBuffer);
  };
  if (emptyLineFirst) add(" ", false);
  add(first, true);
  const hc::ScoreBlock& score = m_pGameModule->m_ScoreBlock;
  for (int s = 1; s <= 2; ++s) {
    const int32_t value = static_cast<int32_t>(money ? score.money[s - 1] : score.score[s - 1]);
    const std::string props = m_pGameModule->GetUsedPropsStr(score.props[s - 1]);
    add(FillText(Gbk(s == 1 ? "%s：%d %s\n" : "%s：%d %s"), {SeatName(s), std::to_string(value), props}), true);
  }
  add(" ", false);
  const hc::wnd::BoxSpec spec{hc::wnd::BoxVia::HallBox, "", "", 8, 17, 1};
  ShowBox(spec, box, &title);
  PlayerButtonsIdle();
  ClearSelection();
  if (kind == 3) m_pGameModule->m_Logic.Reset();
}

// dravo-pellum: 0xC0000002 (winner seat, 0 a draw), 04 (the seat that left), 08 (the seat that
// resigned), 09 (dismissed), 0A (the late seat, named by the delivered name).
void CWndDravoGame::ShowGameResult(uint32_t code, LPARAM seat) {
  HostActive();
  const int own = OwnSeat(), opp = OppSeat();
  const uint32_t* values = m_pGameModule->m_EndValue;
  auto line = [&](int s) { return FillText(Gbk("%s：%d"), {SeatName(s), std::to_string(static_cast<int32_t>(values[s - 1]))}); };
  const bool named = code == hc::NOTIFY_GAMEOVER_1 || code == hc::NOTIFY_GAMEOVER_2 || code == hc::NOTIFY_DELAYNAME;
  std::string box, header;
  int firstSeat = 1, secondSeat = 2;
  if (code == hc::NOTIFY_GAMEOVER_0 || code == hc::NOTIFY_GAMEOVER_3 || (named && !KnownSeat(seat))) {
    const char* text = "本局结束！\n\n成绩统计如下：\n%s\n%s";
    header = Gbk("本局结束！成绩统计如下：");
    if (code == hc::NOTIFY_GAMEOVER_3) {
      text = "本局被解散！\n\n成绩统计如下：\n%s\n%s";
      header = Gbk("本局被解散！成绩统计如下：");
    } else if (code == hc::NOTIFY_GAMEOVER_0 && !IsWatcher() && (seat == 0 || KnownSeat(seat))) {
      text = seat == 0 ? "本局合棋，再来一局！\n\n成绩统计如下：\n%s\n%s"
             : seat == own ? "恭喜您，这一局，您获胜了！\n\n成绩统计如下：\n%s\n%s"
                           : "失败乃成功之母，不要气馁，再来一局！\n\n成绩统计如下：\n%s\n%s";
    }
    if (code == hc::NOTIFY_GAMEOVER_0) firstSeat = own, secondSeat = opp;
    box = FillText(Gbk(text), {line(firstSeat), line(secondSeat)});
  } else {
    const int who = static_cast<int>(seat), other = who == 1 ? 2 : 1;
    const std::string name = code == hc::NOTIFY_DELAYNAME
                                 ? std::string(m_pGameModule->m_DelayName, strnlen(m_pGameModule->m_DelayName, 63))
                                 : SeatName(who);
    const char* what = code == hc::NOTIFY_GAMEOVER_1 ? "%s逃跑了！" : code == hc::NOTIFY_GAMEOVER_2 ? "%s认输了！！" : "%s迟到了！";
    box = FillText(Gbk(what), {name}) + Gbk("\n\n成绩统计如下：\n") + line(other) + "\n" +
          FillText(Gbk("%s：%d"), {name, std::to_string(static_cast<int32_t>(values[who - 1]))});
    header = FillText(Gbk(what), {name}) + Gbk("成绩统计如下：");
    firstSeat = other, secondSeat = who;
  }
  AddChatLine(header);
  AddChatLine(" ");
  AddChatLine(line(firstSeat));
  AddChatLine(line(secondSeat));
  AddChatLine(" ");
  ShowBox({hc::wnd::BoxVia::TimeBox, "", "", 10, 0, 1}, box);
  PlayerButtonsIdle();
  ClearSelection();
}
