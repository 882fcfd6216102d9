// Both sides of the seam call by slot, so each operation must sit in the table slot the
// interface declares. This pins every named operation of every seam interface.
#include <gtest/gtest.h>

#include "hosts/tolvic/seam/game_creator.h"
#include "hosts/tolvic/seam/slot_call.h"

namespace tolvic {
namespace {

// One expectation: `slot` is what SlotOf reads from the built interface, `declared` the number
// promised in its header, and `name` labels a failure.
struct Pin {
  const char* name;
  int slot;
  int declared;
};

// Uses EXPECT rather than ASSERT, so one run lists each operation that moved. An operation
// inserted in the middle shows up as a whole run of failures from that place on.
void ExpectPins(const std::vector<Pin>& pins) {
  for (const Pin& p : pins) EXPECT_EQ(p.slot, p.declared) << p.name;
}

// The interface's destructor is protected and not virtual, so it takes no slot and Destroy keeps
// number 11. Making it virtual would add table entries of its own.
TEST(SeamSlotOrder, CreatorSlots) {
  using C = IGameCreator;
  // SlotOf turns a member pointer into a table index. With 8-byte pointers, Destroy is held as 89,
  // and (89 - 1) / 8 gives 11.
  ExpectPins({{"SetHost", SlotOf(&C::SetHost), 0},
              {"GetKind", SlotOf(&C::GetKind), 1},
              {"GetFlags", SlotOf(&C::GetFlags), 2},
              {"CreateGameWindow", SlotOf(&C::CreateGameWindow), 3},
              {"GetWindowSize", SlotOf(&C::GetWindowSize), 4},
              {"GetGameClient", SlotOf(&C::GetGameClient), 5},
              {"GetExtra", SlotOf(&C::GetExtra), 6},
              {"GetTitles", SlotOf(&C::GetTitles), 7},
              {"ConnectTraceSink", SlotOf(&C::ConnectTraceSink), 8},
              {"CreatorSlot9", SlotOf(&C::CreatorSlot9), 9},
              {"CreatorSlot10", SlotOf(&C::CreatorSlot10), 10},
              {"Destroy", SlotOf(&C::Destroy), 11}});
}

// Both interfaces are pinned without gaps, 0 to 21 and 0 to 6, so two neighbours that change
// places are caught even when their signatures are alike.
TEST(SeamSlotOrder, GameClientAndEventsSlots) {
  using G = IGameClient;
  ExpectPins({{"QueryInterface", SlotOf(&G::QueryInterface), 0},
              {"AddRef", SlotOf(&G::AddRef), 1},
              {"Release", SlotOf(&G::Release), 2},
              {"GetWaitLimit", SlotOf(&G::GetWaitLimit), 3},
              {"GetPlayerLimits", SlotOf(&G::GetPlayerLimits), 4},
              {"GetGameName", SlotOf(&G::GetGameName), 5},
              {"ClientSlot6", SlotOf(&G::ClientSlot6), 6},
              {"ClientSlot7", SlotOf(&G::ClientSlot7), 7},
              {"GetSeatLimits", SlotOf(&G::GetSeatLimits), 8},
              {"SetSite", SlotOf(&G::SetSite), 9},
              {"OnTableReset", SlotOf(&G::OnTableReset), 10},
              {"OnGameStopped", SlotOf(&G::OnGameStopped), 11},
              {"OnGameStarted", SlotOf(&G::OnGameStarted), 12},
              {"GameOver", SlotOf(&G::GameOver), 13},
              {"ComebackGame", SlotOf(&G::ComebackGame), 14},
              {"ClientSlot15", SlotOf(&G::ClientSlot15), 15},
              {"PlayerChanged", SlotOf(&G::PlayerChanged), 16},
              {"OnGameEvent", SlotOf(&G::OnGameEvent), 17},
              {"QueryExit", SlotOf(&G::QueryExit), 18},
              {"ClientSlot19", SlotOf(&G::ClientSlot19), 19},
              {"OnGameAborted", SlotOf(&G::OnGameAborted), 20},
              {"ShowSettings", SlotOf(&G::ShowSettings), 21}});
  using E = IGameEvents;
  // A separate interface with its own table, so the numbers start again at 0.
  ExpectPins({{"QueryInterface", SlotOf(&E::QueryInterface), 0},
              {"AddRef", SlotOf(&E::AddRef), 1},
              {"Release", SlotOf(&E::Release), 2},
              {"OnReadyCountdownStart", SlotOf(&E::OnReadyCountdownStart), 3},
              {"OnReadyCountdownStop", SlotOf(&E::OnReadyCountdownStop), 4},
              {"OnPlayPaused", SlotOf(&E::OnPlayPaused), 5},
              {"OnPlayResumed", SlotOf(&E::OnPlayResumed), 6}});
}

// Numbered placeholders are not listed, yet they are covered through their neighbours: dropping
// HostSlot4, for example, would move GetRecordDir from 5 to 4 and fail here. A placeholder may be
// given a real name, but it may not be removed or moved.
TEST(SeamSlotOrder, HostObjectSlots) {
  ExpectPins({{"Attention", SlotOf(&IGameHost::Attention), 0},
              {"GetResourceInstance", SlotOf(&IGameHost::GetResourceInstance), 3},
              {"GetRecordDir", SlotOf(&IGameHost::GetRecordDir), 5},
              {"GetTraceSink", SlotOf(&IGameHost::GetTraceSink), 8},
              {"GetLinkObject", SlotOf(&IGameHost::GetLinkObject), 9},
              {"PlaySound", SlotOf(&IGameHost::PlaySound), 11},
              {"SetIcon", SlotOf(&IGameHost::SetIcon), 15},
              {"SetTitle", SlotOf(&IGameHost::SetTitle), 16},
              {"IGameSite::AddRef", SlotOf(&IGameSite::AddRef), 1},
              {"IGameSite::Release", SlotOf(&IGameSite::Release), 2},
              {"IGameSite::SendCmd", SlotOf(&IGameSite::SendCmd), 3},
              {"IGameSite::GetPlayerTable", SlotOf(&IGameSite::GetPlayerTable), 6},
              {"IGameSite::GetSelf", SlotOf(&IGameSite::GetSelf), 7},
              {"IPlayerTable::GetPlayer", SlotOf(&IPlayerTable::GetPlayer), 9},
              {"IPlayerTable::GetCount", SlotOf(&IPlayerTable::GetCount), 10},
              {"IPlayer::HasInfo", SlotOf(&IPlayer::HasInfo), 11},
              {"IPlayer::IsPlayer", SlotOf(&IPlayer::IsPlayer), 12},
              {"IPlayer::GetState", SlotOf(&IPlayer::GetState), 14},
              {"IPlayer::GetSeat", SlotOf(&IPlayer::GetSeat), 18},
              {"IPlayer::GetName", SlotOf(&IPlayer::GetName), 19},
              {"IPlayer::GetFace", SlotOf(&IPlayer::GetFace), 20},
              {"IPlayer::GetRights", SlotOf(&IPlayer::GetRights), 21},
              {"ITraceSink::Connect", SlotOf(&ITraceSink::Connect), 0},
              {"ITraceSink::Release", SlotOf(&ITraceSink::Release), 2}});
}

// A host object made here and called by slot, as the plug-in (built elsewhere) calls it.
class CountingSink final : public ITraceSink {
 public:
  // The first call gives 42 and the next 43. Release starts at 1, so the returned value tells
  // which operation was reached.
  int Connect() override { return 41 + ++connects; }
  // Counts calls and frees nothing; the test keeps its sink on the stack.
  ULONG Release() override { return static_cast<ULONG>(++releases); }
  int connects = 0;
  int releases = 0;
};

// Checks CallSlot against a real object. ITraceSink is the sole base of CountingSink, so the
// sink's address is also the address of its table pointer, which CallSlot reads first.
TEST(SeamSlotOrder, CallSlotReachesTheOperationOfThatSlot) {
  CountingSink sink;
  // The return type cannot be deduced from the arguments and has to be named; it must match the
  // operation's real one, because CallSlot casts without any check.
  EXPECT_EQ(CallSlot<int>(&sink, 0), 42);
  EXPECT_EQ(CallSlot<ULONG>(&sink, 2), 1u);
  // The counter shows that the object itself arrived as the hidden first argument, which the
  // returned value alone would not prove as directly.
  EXPECT_EQ(sink.connects, 1);
  // An override takes over the slot of the operation it overrides, so the derived class reports
  // the same number as the interface.
  EXPECT_EQ(SlotOf(&CountingSink::Release), 2);
}

}  // namespace
}  // namespace tolvic
