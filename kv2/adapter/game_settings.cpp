// The game window's settings file, URLs and the server-info value list.
#include <cstdlib>
#include <sstream>

#include "hosts/kerrowv2/room_manager.h"
#include "kv2/adapter/base_directory.h"
#include "kv2/adapter/game_window.h"
#include "kv2/adapter/hall_packets.h"
#include "kv2/adapter/hall_senders.h"
#include "kv2/adapter/network_player.h"
#include "platform/files/profile_api.h"
#include "platform/text/gbk.h"

namespace {

constexpr const char* kSection = "GAMESETUP";

// The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
// again and the loop ends. `from` must not be empty, because an empty string is found at every
// position and the loop would never finish.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

// Nothing is put between the program folder and "skin", so the folder has to end with a separator
// already. The path is built anew on each call and follows m_GameName.
std::string CMyDlgGame::SettingsPath() {
  return std::string(GetHostProgramFolder()) + "skin\\" + m_GameName + "\\setup.ini";
}

// A missing key or file reads as an empty string, and a value longer than 259 characters is cut.
std::string CMyDlgGame::ReadSetting(const char* name) {
  char value[260] = {};
  GetPrivateProfileStringA(kSection, name, "", value, sizeof value, SettingsPath().c_str());
  return value;
}

bool CMyDlgGame::SettingOn(const char* name) {
  const std::string value = ReadSetting(name);
  return !value.empty() && value != "0";
}

void CMyDlgGame::WriteSetting(const char* name, const char* value) {
  WritePrivateProfileStringA(kSection, name, value, SettingsPath().c_str());
}

bool CMyDlgGame::IsMusicEnabled() { return SettingOn("ENABLEMUSIC"); }
void CMyDlgGame::SetMusicEnabled(bool enabled) { WriteSetting("ENABLEMUSIC", enabled ? "1" : "0"); }
bool CMyDlgGame::IsSoundEnabled() { return SettingOn("ENABLESOUND"); }
void CMyDlgGame::SetSoundEnabled(bool enabled) { WriteSetting("ENABLESOUND", enabled ? "1" : "0"); }
bool CMyDlgGame::IsWatchEnabled() { return SettingOn("ENABLEWATCH"); }

void CMyDlgGame::SetWatchEnabled(bool enabled) {
  // The comparison reads the old value from the file, so it has to come before the write below.
  // The other way round the two would always match and the server would never be told.
  if (enabled != IsWatchEnabled()) SendEnableWatch(m_pPlayer, enabled);
  WriteSetting("ENABLEWATCH", enabled ? "1" : "0");
}

// The pointer is good until the next GetSetupValue, which reuses m_SetupText.
const char* CMyDlgGame::GetSetupValue(const char* name) {
  m_SetupText = ReadSetting(name != nullptr ? name : "");
  return m_SetupText.c_str();
}

void CMyDlgGame::SetSetupValue(const char* name, const char* value) {
  // WritePrivateProfileStringA deletes the key when it is given a null value. Passing "" instead
  // keeps the key with an empty text.
  if (name != nullptr) WriteSetting(name, value != nullptr ? value : "");
}

// All ids share m_UrlText, so each call overwrites the result of the one before. An unknown id
// gives an empty string, never null.
const char* CMyDlgGame::GetURL(int urlId) {
  switch (urlId) {
    case 7202:
      m_UrlText = m_pRoomManager->GetHelpURL().Str();
      break;
    case 7203:
      m_UrlText = m_pRoomManager->GetBuyCardURL().Str();
      break;
    case 7204: {
      char page[260] = {};
      const std::string config = std::string(GetHostProgramFolder()) + "config.ini";
      GetPrivateProfileStringA("URL", "ShopPage2", "", page, sizeof page, config.c_str());
      // The template is limited to 259 characters by the read buffer; once it is in the string,
      // the placeholders can grow it freely.
      m_UrlText = page;
      ReplaceAll(m_UrlText, "%GAMEENAME%", m_pRoomManager->m_strGameName.Str());
      ReplaceAll(m_UrlText, "%GAMETYPE%", m_pPlayer != nullptr ? m_pPlayer->GetGameType() : "");
      ReplaceAll(m_UrlText, "%SERVERID%", std::to_string(GetServerId()));
      break;
    }
    default:
      m_UrlText.clear();
      break;
  }
  return m_UrlText.c_str();
}

std::string CMyDlgGame::GetServerInfoText(int number) const {
  std::istringstream lines(m_ServerInfo.valueList);
  int key = 0;
  char separator = 0;
  std::string value;
  // Reads a number, skips blanks, takes any one character as separator and keeps the rest of the
  // line. "4 :1" gives key 4 and value "1". A line without a leading number stops the loop and
  // hides those after it; for a repeated key the first line wins.
  while (lines >> key >> separator && std::getline(lines, value)) {
    if (key == number) return UnescapeText(value);
  }
  return {};
}

int CMyDlgGame::GetServerInfoInt(int number, int defaultValue) const {
  const std::string text = GetServerInfoText(number);
  // The default stands in only for a missing or empty value. Text that is no number goes through
  // atoi and gives 0.
  return text.empty() ? defaultValue : std::atoi(text.c_str());
}

bool CMyDlgGame::IsVideoRoom() {
  const std::string& video = GBK_TEXT("视频");
  for (const std::string* text : {&m_ServerInfo.text1, &m_ServerInfo.text2, &m_ServerInfo.text3})
    if (text->find(video) != std::string::npos) return true;
  // When none of the three texts holds the word, the value list can still mark the room with key 4
  // set to 1; a missing key counts as 0.
  return GetServerInfoInt(4, 0) == 1;
}
