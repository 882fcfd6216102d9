/*
 * Keeps named texts and rectangles and plays the hall's message box, with one mutex over all of
 * its state. Setters fill the maps and getters look names up, a null name counting as the empty
 * one. HxMessage records a box, counts it as open and asks the responder for the answer, without
 * holding the lock meanwhile.
 */
#include "hosts/kerrowv2/client_skin.h"

#include <cstdlib>

#include "hosts/kerrowv2/host_calls.h"
#include "platform/text/gbk.h"
#include "platform/win/message_queue.h"
#include "platform/win/win_constants.h"

// The pointer leads into the map's own string, so it holds until SetParam next changes this name;
// setting other names does not move it.
const char* CClientSkin::GetParam(const char* name) {
  std::lock_guard lock(m_Lock);
  auto it = m_Params.find(name != nullptr ? name : "");
  return it != m_Params.end() ? it->second.c_str() : "";
}

int CClientSkin::GetParam(const char* name, int defaultValue) {
  std::lock_guard lock(m_Lock);
  auto it = m_Params.find(name != nullptr ? name : "");
  // A text that is set but not a number gives 0, not the default.
  return it != m_Params.end() ? std::atoi(it->second.c_str()) : defaultValue;
}

RECT* CClientSkin::GetRect(const char* name) {
  std::lock_guard lock(m_Lock);
  auto it = m_Rects.find(name != nullptr ? name : "");
  return it != m_Rects.end() ? &it->second : nullptr;
}

int CClientSkin::HxMessage(HWND owner, const char* text, const char* caption, UINT flags,
                           bool flag, int number) {
  HxBox box{owner, text != nullptr ? text : "", caption != nullptr ? caption : "", flags, flag,
            number};
  HxResponder responder;
  {
    // The lock ends with this block because the mutex is not recursive: a responder that asked for
    // the box count under it would deadlock. The responder is copied, so replacing it affects
    // later boxes only.
    std::lock_guard lock(m_Lock);
    m_Shown.push_back(box);
    if (m_Shown.size() > 1000) m_Shown.erase(m_Shown.begin());  // the record keeps the last boxes
    ++m_OpenBoxes;
    responder = m_Responder;
  }
  kerrowv2::HostCalls::Record("HxMessage " + box.caption + "|" + box.text);
  int answer = IDOK;
  if (responder) {
    std::optional<int> result;
    platform::win::RunModalLoop([&] {
      result = responder(box);
      // An empty result keeps the box open for another turn of the loop.
      return result.has_value();
    });
    if (result) answer = *result;
  }
  std::lock_guard lock(m_Lock);
  --m_OpenBoxes;
  return answer;
}

int CClientSkin::GetHxMessageBoxSum() {
  std::lock_guard lock(m_Lock);
  return m_OpenBoxes + m_HallBoxes;
}

// Each limit belongs to the higher title: 999 is still the second, 1000 the third. Negative scores
// get the first.
std::string CClientSkin::GetUserLevel(int value, const char* /*gameName*/, int kind) {
  if (kind == 1) return GBK_TEXT("等级") + std::to_string(value);
  if (value < 100) return GBK_TEXT("新手");
  if (value < 1000) return GBK_TEXT("业余");
  if (value < 3000) return GBK_TEXT("高手");
  return GBK_TEXT("大师");
}

void CClientSkin::SetParam(const std::string& name, const std::string& value) {
  std::lock_guard lock(m_Lock);
  m_Params[name] = value;
}

void CClientSkin::SetRect(const std::string& name, const RECT& rect) {
  std::lock_guard lock(m_Lock);
  m_Rects[name] = rect;
}

void CClientSkin::RemoveRect(const std::string& name) {
  std::lock_guard lock(m_Lock);
  m_Rects.erase(name);
}

void CClientSkin::SetHxResponder(HxResponder responder) {
  std::lock_guard lock(m_Lock);
  m_Responder = std::move(responder);
}

std::vector<CClientSkin::HxBox> CClientSkin::ShownBoxes() const {
  std::lock_guard lock(m_Lock);
  return m_Shown;
}

void CClientSkin::SetHallBoxesOpen(int count) {
  std::lock_guard lock(m_Lock);
  m_HallBoxes = count;
}
