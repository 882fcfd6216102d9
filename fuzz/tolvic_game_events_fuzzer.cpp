// dravo-tolvic's game events on a stub host. Input: one byte of set-up (bit 0 the own seat,
// bit 1 a watcher, bit 2 the questions agree, bit 3 hand over a game first), then chunks of
// [type][length][bytes] for the view's dispatcher; type 0xFE hands the chunk to ComebackGame
// and 0xFD to GameOver. The whole input also goes through the ComebackState and GameResult
// readers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "hosts/tolvic/seam/comeback_state.h"
#include "hosts/tolvic/seam/game_client.h"
#include "hosts/tolvic/seam/host_objects.h"
#include "platform/diag/diag.h"
#include "platform/registry/registry_store.h"
#include "platform/ui/dialog_manager.h"
#include "platform/ui/modal_hooks.h"
#include "platform/win/message_box.h"
#include "tolvic/view/game_view.h"
#include "tolvic/view/module_host.h"

namespace {

using namespace tolvic;

// One class plays both seats and the watcher: the fuzzer sets the three fields, and the getters
// return them whatever argument they are given.
class StubPlayer final : public IPlayer {
 public:
  int state = kStatePlaying, seat = 0, player = 1;
  int HasInfo() override { return 1; }
  int IsPlayer() override { return player; }
  int GetState(int) override { return state; }
  int GetSeat(int) override { return seat; }
  HRESULT GetName(char* buffer, int size) override {
    // A host that fills the whole buffer with no terminator.
    for (int i = 0; i < size; ++i) buffer[i] = static_cast<char>(0xB0);
    return S_OK;
  }
  int GetFace(int) override { return -1; }
  int GetRights(int) override { return 0x800; }
};

// One object stands in for the host, the site, the player table and the link sink, so
// GetPlayerTable hands out the object itself. It lives on the fuzzer's stack, which is why AddRef
// and Release keep no count and never delete.
class StubHost final : public IGameHost, public IGameSite, public IPlayerTable, public ILinkSink {
 public:
  StubPlayer players[2];
  // Not owned. It may be pointed at a player outside the array, which must then outlive the view's
  // use of the host.
  IPlayer* self = &players[0];
  CGameLinkSender link{};
  // The link keeps this object's address, so a StubHost must not be copied or moved once built.
  StubHost() { link.m_Link.SetSink(this); }
  HRESULT Attention() override { return S_OK; }
  HINSTANCE GetResourceInstance() override { return nullptr; }
  const char* GetRecordDir() override { return ""; }
  // The comma expression clears the out pointer before the failure is returned, so a caller never
  // sees a stale value.
  HRESULT GetTraceSink(ITraceSink** out) override { return *out = nullptr, E_FAIL; }
  HRESULT GetLinkObject(CGameLinkSender** out) override { return *out = &link, S_OK; }
  HRESULT PlaySound(const char*, int) override { return S_OK; }
  HRESULT SetIcon(HICON) override { return S_OK; }
  HRESULT SetTitle(const char*) override { return S_OK; }
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT SendCmd(int, const void*, int) override { return S_OK; }
  HRESULT GetPlayerTable(IPlayerTable** out) override { return *out = this, S_OK; }
  HRESULT GetSelf(IPlayer** out) override { return *out = self, S_OK; }
  HRESULT GetPlayer(int seat, IPlayer** out) override {
    *out = seat == 0 || seat == 1 ? &players[seat] : nullptr;
    return *out ? S_OK : E_FAIL;
  }
  int GetCount() override { return 2; }
  int OnLinkFrame(unsigned char, const uint8_t*, int) override { return 0; }
};

// Every question gets the same scripted answer. The out values are filled in even when that answer
// is 0.
class ScriptedQuestions final : public IViewQuestions {
 public:
  int answer = 0;
  int AskRequest(CWnd*, const std::string&, int, int) override { return answer; }
  int AskRule(CWnd*, const RuleProposal& proposal, int, int, TimeLimits& chosen) override {
    chosen = proposal.limits;
    return answer;
  }
  int ProposeRule(CWnd*, const TimeLimits& current, int, int, RuleProposal& out) override {
    out.limits = current;
    return answer;
  }
  int AskVerdict(CWnd*, int& verdict) override {
    verdict = 2;
    return answer;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A static initializer runs once per process, so these process-wide hooks are set on the first
  // input and stay for all later ones.
  static const bool quiet = [] {
    platform::diag::SetSink([](const platform::diag::Line&) {});
    platform::registry::UseMemoryStore();
    platform::win::SetMessageBoxResponder(
        [](const platform::win::MessageBoxInfo&) { return IDOK; });
    return true;
  }();
  (void)quiet;
  // Every dialog (the result, the record's save offer) is closed as soon as it is up.
  platform::ui::ScopedModalIdleHook closeDialogs([](HWND modal) {
    ::EndDialog(modal, 0);
    return true;
  });

  // Both readers run before the size check, so they meet empty input too.
  ComebackState state;
  ReadComebackState(Bytes(data, size), state);
  GameResult result;
  ReadGameResult(Bytes(data, size), result);
  if (size < 1) return 0;

  StubHost host;
  host.players[1].seat = 1;
  const int ownSeat = data[0] & 1;
  StubPlayer watcher;
  watcher.player = 0;
  watcher.state = kStateWatching;
  watcher.seat = ownSeat;
  // The watcher shares the own seat's number but is not in players, so GetPlayer still returns the
  // seated player there. For example, a set-up byte of 0x0B gives seat 1, a watcher, answers of 0
  // and a game handed over first.
  host.self = (data[0] & 2) ? static_cast<IPlayer*>(&watcher) : &host.players[ownSeat];
  ScriptedQuestions questions;
  questions.answer = (data[0] & 4) ? 1 : 0;
  SetGameHost(&host);
  auto view = std::make_unique<CGameView>();
  *view->LinkSenderField() = &host.link;
  view->SetQuestions(&questions);
  view->SetSite(&host);
  view->OnTableReset();
  if (data[0] & 8) {
    // A default state goes through the real writer, so the later chunks act on a view that has
    // already been given a well-formed game.
    const std::vector<uint8_t> start = WriteComebackState(ComebackState{});
    view->ComebackGame(start.data(), static_cast<int>(start.size()));
  }

  size_t i = 1;
  // A chunk needs both header bytes; a single byte left at the end is ignored.
  while (i + 2 <= size) {
    const uint8_t type = data[i];
    const size_t length = data[i + 1];
    i += 2;
    // The length is cut to what is left. With size 10 and a header at 6, i is 8, so a length of 5
    // gives n = 2 and the loop ends at 10.
    const size_t n = length < size - i ? length : size - i;
    const uint8_t* chunk = data + i;
    i += n;
    if (type == 0xFE) {
      view->ComebackGame(chunk, static_cast<int>(n));
    } else if (type == 0xFD) {
      view->GameOver(chunk, static_cast<int>(n));
    } else {
      // An empty chunk arrives here as a null pointer with length 0, while the two branches above
      // pass a non-null pointer with length 0.
      view->OnGameEvent(type, n ? chunk : nullptr, static_cast<int>(n));
    }
  }
  // The view goes first, while the host, the questions and the global host pointer it was given
  // are still valid.
  view.reset();
  SetGameHost(nullptr);
  return 0;
}
