// Test fixture: the table view as the creator makes it (a child of the simulator's table
// window, laid out with the generated skin as its resources, the skin's folder as the host's
// folder unless a test names another), the simulator's host objects and a scripted server,
// and the view's questions answered from a script.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/tolvic/seam/game_ids.h"
#include "hosts/tolvic/simulator/host_objects.h"
#include "hosts/tolvic/simulator/scripted_server.h"
#include "hosts/tolvic/simulator/table_window.h"
#include "platform/files/path_map.h"
#include "platform/text/gbk.h"
#include "tolvic/testing/ui_fixture.h"
#include "tolvic/view/game_view.h"
#include "tolvic/view/module_host.h"

namespace tolvic::testing {

inline std::string Gbk(const char* utf8) { return platform::text::Utf8ToGbk(utf8); }

// Questions answered from a script (agree unless told otherwise), counting what was asked.
class ScriptedQuestions final : public IViewQuestions {
 public:
  int answer = 1;
  std::vector<std::string> asked;
  int AskRequest(CWnd*, const std::string& text, int, int) override {
    asked.push_back(text);
    return answer;
  }
  int AskRule(CWnd*, const RuleProposal& proposal, int, int, TimeLimits& chosen) override {
    chosen = proposal.limits;
    return answer;
  }
  int ProposeRule(CWnd*, const TimeLimits& current, int, int, RuleProposal& out) override {
    out = {current, 0, 1};
    return answer;
  }
  int AskVerdict(CWnd*, int& verdict) override {
    verdict = 2;
    return answer;
  }
};

// The view as the creator makes it: a child of the table window, laid out with the skin's
// resources, its questions scripted.
class ViewTest : public RegistryUiTest {
 protected:
  void SetUp() override {
    RegistryUiTest::SetUp();
    platform::files::SetBaseDirectory(HostFolder());
    site_.SetServer(&server_);
    host_.SetServer(&server_);
    host_.SetLink(0x1234, 0);
    host_.SetResourceInstance(SkinResourceModule());
    table_.Seat(0, &red_);
    table_.Seat(1, &black_);
    site_.SetSelf(&red_);
    SetGameHost(&host_);
    ASSERT_TRUE(window_.Create(710, 716));
    view_ = new CGameView();  // its window owns it
    host_.GetLinkObject(view_->LinkSenderField());
    view_->SetQuestions(&questions_);
    const RECT rect{0, 0, 710, 716};
    ASSERT_TRUE(view_->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect,
                              CWnd::FromHandle(window_.Handle()), 0));
    view_->SendMessage(WM_INITIALUPDATE, 0, 0);
    view_->SetSite(&site_);
    view_->OnTableReset();
  }
  void TearDown() override {
    window_.Destroy();  // and with it the view
    SetGameHost(nullptr);
    RegistryUiTest::TearDown();
  }
  // The host program's folder, where the view finds its pictures and "Res.dll".
  virtual std::string HostFolder() const { return SkinFolder(); }
  void SetSelf(sim::SimPlayer* self) {
    site_.SetSelf(self);
    view_->OnTableReset();
  }
  void Comeback(std::vector<RemoteMove> moves, uint32_t stepLeft = 60000) {
    ComebackState state;
    state.moves = std::move(moves);
    state.stepLeft = stepLeft;
    state.usedTime[0] = 1000;
    state.usedTime[1] = 2000;
    const std::vector<uint8_t> bytes = WriteComebackState(state);
    ASSERT_EQ(view_->ComebackGame(bytes.data(), static_cast<int>(bytes.size())), S_OK);
  }
  void Event(int type, std::vector<uint8_t> payload) {
    view_->OnGameEvent(type, payload.data(), static_cast<int>(payload.size()));
  }
  void Move(RemoteMove m, uint32_t ms = 0) {
    std::vector<uint8_t> p;
    AppendRemoteMove(p, m);
    AppendU32(p, ms);
    Event(kEventRemoteMove, p);
  }
  uint8_t At(int file, int rank) { return view_->Board().Core().At(file, rank); }

  sim::HostCallLog log_;
  sim::ScriptedServer server_{0x1234};
  sim::SimPlayerTable table_{&log_};
  sim::SimGameSite site_{&log_, &table_};
  sim::SimGameHost host_{&log_};
  sim::SimPlayer red_{&log_, {Gbk("红方"), -1, kStatePlaying, 0}};
  sim::SimPlayer black_{&log_, {Gbk("黑方"), -1, kStatePlaying, 1}};
  sim::SimPlayer watcher_{&log_, {Gbk("看客"), -1, kStateWatching, 0, false}};
  sim::TableWindow window_;
  ScriptedQuestions questions_;
  CGameView* view_ = nullptr;
};


}  // namespace tolvic::testing
