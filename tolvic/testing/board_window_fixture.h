// Test support: the board window in a host dialog, as an owner's template holds it (edit
// control 1057), with the strips an owner passes for the screen and style, a recording owner
// and the simulator's host object, which plays the sounds from the skin's Dravo/Sound. Clicks go to
// cell centres through the mouse routing.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hosts/tolvic/simulator/host_objects.h"
#include "platform/files/path_map.h"
#include "platform/gfx/resource_pictures.h"
#include "platform/testing/mouse_input.h"
#include "platform/text/gbk.h"
#include "platform/win/maximized_size.h"
#include "tolvic/board/board_wnd.h"
#include "tolvic/board/testing/board_setup.h"
#include "tolvic/board/testing/recorders.h"
#include "tolvic/testing/ui_fixture.h"

namespace tolvic::testing {

// An owner whose sound switch the test sets.
// An owner whose sound switch the test sets, keeping the kinds of the board's notices.
class BoardOwner : public RecordingOwner {
 public:
  int IsSoundEnabled() override { return sound; }
  void OnBoardNotify(int kind, const void* data) override {
    notices.push_back(kind);
    if (kind == 3 && data != nullptr) replayIndices.push_back(*static_cast<const int*>(data));
    RecordingOwner::OnBoardNotify(kind, data);
  }
  int sound = 1;
  std::vector<int> notices;
  std::vector<int> replayIndices;
};

// The board window as a test sees it: the save offer recorded.
class TestBoardWnd : public CBoardWnd {
 public:
  int PromptSaveRecord(const char* recordName) override {
    prompts.push_back(recordName ? recordName : "(null)");
    return 0;
  }
  std::vector<std::string> prompts;
};

constexpr UINT kBoardHostTemplate = 61010;
constexpr int kBoardId = 1057;

inline platform::ui::DialogTemplate BoardHostTemplate() {
  return HostTemplate(kBoardHostTemplate, 500, 560,
                      {{"EDIT", kBoardId, "", 0, 0, Du(488), Du(542), 0}});
}

// The strips and picture size the owners pass (large screens: 900 wide or more).
struct BoardLook {
  int red, black, width, height;
};
inline BoardLook LookFor(int maximizedWidth, bool oldBoard) {
  if (maximizedWidth >= 900)
    return oldBoard ? BoardLook{255, 254, 452, 502} : BoardLook{485, 486, 488, 542};
  return oldBoard ? BoardLook{253, 260, 390, 432} : BoardLook{492, 488, 390, 432};
}

class BoardWindowTest : public UiTest {
 protected:
  // A board for a maximised width and style, own side at the bottom, start position, mode.
  void Open(int maximizedWidth = 1024, bool oldBoard = false, int ownSide = 0,
            int mode = kModeFree) {
    Close();
    platform::win::SetMaximizedSize(maximizedWidth, 0);
    m_Host = std::make_unique<HostDialog>(kBoardHostTemplate);
    m_Board = std::make_unique<TestBoardWnd>();
    m_Host->exchange = [this](CDataExchange* dx) { DDX_Control(dx, kBoardId, *m_Board); };
    ASSERT_TRUE(m_Host->Create(kBoardHostTemplate));
    m_Host->UpdateData(FALSE);
    m_Look = LookFor(maximizedWidth, oldBoard);
    m_Red = ::LoadBitmapA(SkinResourceModule(), MAKEINTRESOURCEA(m_Look.red));
    m_Black = ::LoadBitmapA(SkinResourceModule(), MAKEINTRESOURCEA(m_Look.black));
    m_Board->MoveWindow(0, 0, m_Look.width, m_Look.height);
    m_Board->LoadBitmaps(m_Red, m_Black, m_Look.width, m_Look.height, &m_Owner, oldBoard);
    m_Board->SetGameHost(&m_GameHost);
    m_Board->Core().m_OwnSide = ownSide;
    m_Board->Reset();
    m_Board->Core().m_PlayMode = mode;
    m_Board->Redraw();
    PaintAll(m_Host->m_hWnd);
  }
  void Close() {
    if (m_Host && m_Host->m_hWnd) m_Host->DestroyWindow();
    m_Board.reset();
    m_Host.reset();
    for (HBITMAP b : {m_Red, m_Black}) {
      if (b) ::DeleteObject(b);
    }
    m_Red = m_Black = nullptr;
  }
  void SetUp() override {
    UiTest::SetUp();
    m_OldBase = platform::files::BaseDirectory();
    platform::files::SetBaseDirectory(SkinFolder());
    m_GameHost.SetResourceInstance(SkinResourceModule());
  }
  void TearDown() override {
    Close();
    platform::files::SetBaseDirectory(m_OldBase);
    UiTest::TearDown();
  }
  // The sounds the board asked the host to play, in order.
  std::vector<std::string> PlayedSounds() const {
    std::vector<std::string> names;
    for (const auto& call : m_HostLog.Calls()) {
      if (call.name == "IGameHost::PlaySound") names.push_back(call.detail);
    }
    return names;
  }
  void ClearSounds() { m_HostLog.Clear(); }

  POINT Centre(int file, int rank) const {
    const BoardGeometry& g = m_Board->Geometry();
    return POINT{g.originX + file * g.cellWidth + g.cellWidth / 2,
                 g.originY + rank * g.cellHeight + g.cellHeight / 2};
  }
  // A click as the player makes it: press and release at the cell's centre.
  void Click(int file, int rank) {
    platform::testing::MouseClickAt(m_Board->m_hWnd, Centre(file, rank));
  }
  CBoardCore& Core() { return m_Board->Core(); }

  std::unique_ptr<HostDialog> m_Host;
  std::unique_ptr<TestBoardWnd> m_Board;
  platform::ui::DialogTemplateRegistration m_Template{BoardHostTemplate()};
  BoardOwner m_Owner;
  tolvic::sim::HostCallLog m_HostLog;
  tolvic::sim::SimGameHost m_GameHost{&m_HostLog};
  std::string m_OldBase;
  BoardLook m_Look{};
  HBITMAP m_Red = nullptr, m_Black = nullptr;
};

}  // namespace tolvic::testing
