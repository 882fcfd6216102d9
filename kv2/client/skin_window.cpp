/*
 * Numbers each window from an atomic counter starting at 1, and creates its GUI on demand,
 * deleting it with the window.
 */
#include "kv2/client/skin_window.h"

#include <atomic>

namespace {
std::atomic<uint64_t> g_NextSerial{1};
}  // namespace

CSkinWindow::CSkinWindow(std::string name) : m_Name(std::move(name)), m_Serial(g_NextSerial++) {}

CSkinWindow::~CSkinWindow() { delete m_Gui; }

hgeGUI* CSkinWindow::GetGUI() {
  if (m_Gui == nullptr) m_Gui = new hgeGUI();
  return m_Gui;
}
