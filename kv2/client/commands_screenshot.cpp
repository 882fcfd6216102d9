// Screenshots: the picture saved by the hall, and its folder shown as system lines.
#include <string>

#include "kv2/client/board_scene.h"
#include "kv2/client/client_state.h"
#include "kv2/client/command_handlers.h"
#include "kv2/client/game_services.h"
#include "kv2/client/screenshot_notice.h"
#include "platform/text/gbk.h"

void CScreenshotsCommand::Invoke(CSkinWindow*) {
  CBoardScene* scene = GetBoardScene();
  IGameServices* services = GetGameServices();
  if (scene == nullptr || services == nullptr) return;
  const char* saved = services->SaveScreenShot();
  const std::string path = saved != nullptr ? saved : "";
  // The hall answers "" when the picture could not be written.
  if (path.empty()) {
    scene->AddSystemText(GBK_TEXT("截图失败，图片未能保存").c_str(), true);
    return;
  }
  scene->AddSystemText(GBK_TEXT("截图成功，已存入电脑以下目录中").c_str(), true);
  const std::string text = GBK_TEXT("[系统]") + ScreenshotFolder(path);
  for (const std::string& row : SplitNoticeRows(text)) scene->AddSystemText(row.c_str(), false);
}
