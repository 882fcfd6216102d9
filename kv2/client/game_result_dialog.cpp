/*
 * Shows the end of a game in a skin dialog chosen by the result, with a colour label, name and
 * score for each of the two players. The constructor picks the dialog name and loads the layout,
 * which fills six text positions; Render draws the base dialog first and then prints the texts
 * over it.
 */
#include <string>

#include "engines/hge/hge.h"
#include "kv2/client/board_layout.h"
#include "kv2/client/client_state.h"
#include "kv2/client/glyph_font.h"
#include "kv2/client/skin_dialog.h"
#include "platform/text/gbk.h"

namespace {

const char* ResultDialogName(int resultType) {
  switch (resultType) {
    case 1:
      return "dlgGameRedWin";
    case 2:
      return "dlgGameBlackWin";
    case 3:
      return "dlgGameDraw";
  }
  return "";
}

}  // namespace

CDlgGameResult::CDlgGameResult(int resultType, int ownSide)
    : CSkinDialog("", false), m_OwnSide(ownSide) {
  // The base starts without a name, so the name must be set before the layout is loaded.
  SetName(ResultDialogName(resultType));
  CDlgGameResult::LoadLayout();
}

bool CDlgGameResult::LoadLayout() {
  if (!CSkinDialog::LoadLayout()) return false;
  HGE* hge = GetHge();
  const std::pair<const char*, Point*> points[] = {
      {"GR_SelfFlag_Offset", &m_OwnLabel},
      {"GR_SelfName_Offset", &m_OwnNamePos},
      {"GR_SelfScore_Offset", &m_OwnScorePos},
      {"GR_OpponentFlag_Offset", &m_OpponentLabel},
      {"GR_OpponentName_Offset", &m_OpponentNamePos},
      {"GR_OpponentScore_Offset", &m_OpponentScorePos},
  };
  for (auto [key, point] : points) {
    const std::string text = hge->Ini_GetString("CONTROLS", key, "");
    // Stops at the first position that does not parse; the positions after it are not read.
    if (!ParsePoint(text, &point->x, &point->y)) return false;
  }
  return true;
}

void CDlgGameResult::Render() {
  CSkinDialog::Render();
  GlyphFont* font = GetGlyphFont();
  if (font == nullptr) return;
  const std::string red = GBK_TEXT("红方:"), black = GBK_TEXT("黑方:");
  // Any own side other than 1 is labelled black.
  const bool ownRed = m_OwnSide == 1;
  const std::string ownScore = std::to_string(m_OwnScore);
  const std::string opponentScore = std::to_string(m_OpponentScore);
  const std::pair<const Point*, const std::string*> texts[] = {
      {&m_OpponentLabel, ownRed ? &black : &red},
      {&m_OpponentNamePos, &m_OpponentName},
      {&m_OpponentScorePos, &opponentScore},
      {&m_OwnLabel, ownRed ? &red : &black},
      {&m_OwnNamePos, &m_OwnName},
      {&m_OwnScorePos, &ownScore},
  };
  font->SetColor(0xFF000000);
  // Positions are offsets from the dialog's corner. The "%s" keeps a percent sign in a player's
  // name from being taken as a format.
  for (auto [point, text] : texts) font->Print(m_X + point->x, m_Y + point->y, "%s", text->c_str());
}
