/*
 * Implements the host's half of the creator: it owns the table frame outright, while the client
 * and window belong to the plug-in that derives from it. The base create operations therefore make
 * nothing, and the base releases cut the object's link to the host and leave the slot filled.
 * Nearly all steps are noted in m_Calls, which shows the order they ran in.
 */
#include "hosts/hall/host/game_creator.h"

#include "hosts/hall/host/cwnd_game.h"
#include "hosts/hall/host/cwnd_game_frame.h"

// The parameter record is held by reference, so it must outlive the creator.
GameCreator::GameCreator(_Param& param) : m_hFirstHostWnd(param.hHallWnd), m_Param(param) {
  Note("GameCreator");
}

GameCreator::~GameCreator() { Release(); }

CWndGameFrame* GameCreator::CreateWndGameFrame(int width, int height) {
  Note("CreateWndGameFrame");
  // One frame per creator: a second call returns the first and ignores the new size.
  if (m_pHostFrame) return m_pHostFrame;
  auto* frame = new CWndGameFrame();
  if (!frame->CreateFrame(m_hFirstHostWnd, width, height)) {
    delete frame;
    return nullptr;
  }
  m_pHostFrame = frame;
  return frame;
}

void GameCreator::ReleaseWndGameFrame() {
  Note("ReleaseWndGameFrame");
  if (!m_pHostFrame) return;
  // The system window is destroyed before the object that handles its messages.
  m_pHostFrame->DestroyWindow();
  delete m_pHostFrame;
  m_pHostFrame = nullptr;
}

Sendra2::GameServerClient* GameCreator::CreateGameServerClient(HWND, UINT, Sendra2::BaseUserData&) {
  Note("CreateGameServerClient: none");
  return nullptr;
}

void GameCreator::ReleaseGameServerClient() {
  // The host stops handing the client messages; the plug-in deletes it.
  Note("ReleaseGameServerClient: detached");
  if (m_pGameServerClient) m_pGameServerClient->StopNetwork();
}

CWndGame* GameCreator::CreateWndGame() {
  Note("CreateWndGame: none");
  return nullptr;
}

void GameCreator::ReleaseWndGame() {
  // The frame stops passing notifications on; the plug-in deletes the window.
  Note("ReleaseWndGame: detached");
  if (m_pHostFrame) m_pHostFrame->SetGameWnd(nullptr);
}

CWnd* GameCreator::CreateWndGRFrame() {
  Note("CreateWndGRFrame: none");
  return nullptr;
}

void GameCreator::ReleaseWndGaemRFrame() { Note("ReleaseWndGaemRFrame"); }

void GameCreator::Release() {
  // Makes a repeated call harmless, and a call without a frame leaves no note.
  if (!m_pHostFrame) return;
  Note("Release");
  m_pHostFrame->SetGameWnd(nullptr);
  // The qualified name runs this version even where a plug-in overrides it.
  GameCreator::ReleaseWndGameFrame();
}
