// Results, chat, music and the record of the board scene not built yet: placeholders.
#include "kv2/client/board_scene.h"

void CBoardScene::OnGameOver(int, int, int) {}
void CBoardScene::ShowResultDialog(int, int, int) {}
void CBoardScene::AddSelfChat(const char*) {}
void CBoardScene::AddOpponentChat(const char*) {}
void CBoardScene::PlayMusic(bool) {}
void CBoardScene::ShowProducerInfo() {}
int CBoardScene::RedWinTask(CFiberTask*, int, const char*, int) { return 0; }
int CBoardScene::BlackWinTask(CFiberTask*, int, const char*, int) { return 0; }
bool CBoardScene::WriteGameRecord(const char*) { return false; }
