/*
 * Creates one instance of each command handler and enters it in the command map under its control
 * id. The map keeps bare pointers, so the instances are static locals that outlive the call. A
 * second call reuses the same instances and writes the same pointers again.
 */
#include "kv2/client/command_handlers.h"

#include <utility>

void RegisterCommandHandlers() {
  static CStartCommand s_StartCommand;
  static CRepentCommand s_RepentCommand;
  static CViewHistoryCommand s_ViewHistoryCommand;
  static CGameShopCommand s_GameShopCommand;
  static CMinimizeWindowCommand s_MinimizeWindowCommand;
  static CMaximizeCommand s_MaximizeCommand;
  static CRestoreCommand s_RestoreCommand;
  static CCloseWindowCommand s_CloseWindowCommand;
  static COKCommand s_OkCommand;
  static CChangeSkinCommand s_ChangeSkinCommand;
  static CHelpCommand s_HelpCommand;
  static COptionsCommand s_OptionsCommand;
  static COptionOKCommand s_OptionOKCommand;
  static CProducerCommand s_ProducerCommand;
  static CSetGameTypeCommand s_SetGameTypeCommand;
  static CQuickGameCommand s_QuickGameCommand;
  static CNormalGameCommand s_NormalGameCommand;
  static COK3Command s_OK3Command;
  static CCancelCommand s_CancelCommand;
  static COkResultCommand s_OkResultCommand;
  static CSaveResultCommand s_SaveResultCommand;
  static CWantResignCommand s_WantResignCommand;
  static CWantDrawCommand s_WantDrawCommand;
  static CAgreeDrawCommand s_AgreeDrawCommand;
  static CDisagreeDrawCommand s_DisagreeDrawCommand;
  static CAgreeRepentCommand s_AgreeRepentCommand;
  static CDisagreeRepentCommand s_DisagreeRepentCommand;
  static CScreenshotsCommand s_ScreenshotsCommand;
  static CNormalGameStartCommand s_NormalGameStartCommand;
  // Ids left out, such as 18, 19 and 33, have no handler, and DispatchCommand ignores them. An id
  // listed twice would keep only its later handler, because SetCommandHandler overwrites.
  const std::pair<int, CCommandHandler*> handlers[] = {
      {2, &s_StartCommand},
      {3, &s_RepentCommand},
      {6, &s_ViewHistoryCommand},
      {9, &s_GameShopCommand},
      {10, &s_MinimizeWindowCommand},
      {11, &s_MaximizeCommand},
      {12, &s_RestoreCommand},
      {13, &s_CloseWindowCommand},
      {14, &s_OkCommand},
      {15, &s_ChangeSkinCommand},
      {16, &s_HelpCommand},
      {17, &s_OptionsCommand},
      {20, &s_OptionOKCommand},
      {21, &s_ProducerCommand},
      {22, &s_SetGameTypeCommand},
      {23, &s_QuickGameCommand},
      {24, &s_NormalGameCommand},
      {25, &s_OK3Command},
      {26, &s_CancelCommand},
      {27, &s_OkResultCommand},
      {28, &s_SaveResultCommand},
      {29, &s_WantResignCommand},
      {30, &s_WantDrawCommand},
      {31, &s_AgreeDrawCommand},
      {32, &s_DisagreeDrawCommand},
      {34, &s_AgreeRepentCommand},
      {35, &s_DisagreeRepentCommand},
      {46, &s_ScreenshotsCommand},
      {47, &s_NormalGameStartCommand},
  };
  // Counts the rows at compile time, so adding or dropping one forces this number to be updated.
  // It does not compare ids; a duplicate would show as a map smaller than 29, which the command
  // tests check.
  static_assert(sizeof(handlers) / sizeof(handlers[0]) == 29);
  for (auto [id, handler] : handlers) SetCommandHandler(id, handler);
}
