// The plug-in through dlopen, as the host meets it: the one export, the creator's slots, the
// table window's making, the trace sink, and every slot of the game client and its events,
// each called by its index in the object's table.
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "hosts/tolvic/seam/slot_call.h"
#include "hosts/tolvic/simulator/table_test_fixture.h"
#include "platform/gfx/gdi.h"
#include "platform/ui/wnd.h"

namespace tolvic::sim::testing {
namespace {

// The defined functions and objects a shared library exports.
std::set<std::string> ExportedSymbols(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  // A file that cannot be opened reads as empty and ends here too, so the caller sees an empty set
  // rather than an error.
  if (file.size() < sizeof(Elf64_Ehdr)) return names;
  Elf64_Ehdr header;
  std::memcpy(&header, file.data(), sizeof header);
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  for (size_t i = 0; i < sections.size(); ++i) {
    // Copied out rather than cast in place, since the byte buffer promises no alignment for the
    // ELF structures.
    std::memcpy(&sections[i], file.data() + header.e_shoff + i * sizeof(Elf64_Shdr),
                sizeof(Elf64_Shdr));
  }
  for (const Elf64_Shdr& s : sections) {
    if (s.sh_type != SHT_DYNSYM) continue;
    // For a dynamic symbol table, sh_link is the index of the section holding its names; each
    // st_name is an offset into that section.
    const char* strings = file.data() + sections[s.sh_link].sh_offset;
    // The bound is tested on the end of the entry, so a partial entry at the end of the section is
    // not read.
    for (size_t at = s.sh_offset; at + sizeof(Elf64_Sym) <= s.sh_offset + s.sh_size;
         at += sizeof(Elf64_Sym)) {
      Elf64_Sym sym;
      std::memcpy(&sym, file.data() + at, sizeof sym);
      const int type = ELF64_ST_TYPE(sym.st_info);
      // An undefined symbol is one the library imports, so it does not count as an export. Types
      // other than functions and data objects are left out as well.
      if (sym.st_shndx != SHN_UNDEF && (type == STT_FUNC || type == STT_OBJECT)) {
        names.insert(strings + sym.st_name);
      }
    }
  }
  return names;
}

// Adds nothing to the fixture; it only gives these tests their own suite name.
class PluginEntryTest : public TableTest {};

TEST_F(PluginEntryTest, ExportsOnlyGetGameCreatorWhichAlwaysGivesTheSameCreator) {
  // Comparing whole sets makes any extra export fail the test, as well as a missing entry.
  EXPECT_EQ(ExportedSymbols(DefaultPluginPath()), (std::set<std::string>{"GetGameCreator"}));
  PluginLibrary library;
  std::string error;
  ASSERT_TRUE(library.Open(DefaultPluginPath(), error)) << error;
  IGameCreator* first = library.GetCreator();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(library.GetCreator(), first);

  // Open closes the library held so far before it tries the new path, so the creator fetched above
  // must not be used after this line.
  EXPECT_FALSE(library.Open(Win("missing.so"), error));
  EXPECT_NE(error.find("cannot load"), std::string::npos);
}

// Goes through the creator's table twice: first with no window, when the client is null, then with
// a view made, when the same slot gives a client. Calling by index pins the order of the virtual
// methods, which a call by name would not notice changing.
TEST_F(PluginEntryTest, EveryCreatorSlotByItsIndex) {
  table_ = std::make_unique<TolvicTable>(&server_);
  std::string error;
  ASSERT_TRUE(table_->Load(options_, error)) << error;
  IGameCreator* c = table_->Creator();

  // The cast passes the address of the IGameHost part. SimGameHost has a second base, so the
  // interface pointer has to be chosen by type.
  CallSlot<void>(c, 0, static_cast<IGameHost*>(&table_->Host()));
  EXPECT_EQ(CallSlot<int>(c, 1), 3);
  EXPECT_EQ(CallSlot<int>(c, 2), 256);
  int width = 0, height = 0;
  EXPECT_EQ(CallSlot<HRESULT>(c, 4, &width, &height), S_OK);
  EXPECT_EQ(width, 710);
  // Starts as a non-null marker that is never dereferenced, so the null checked below must have
  // been written by the slot.
  IGameClient* client = reinterpret_cast<IGameClient*>(1);
  EXPECT_EQ(CallSlot<HRESULT>(c, 5, &client), S_OK);
  EXPECT_EQ(client, nullptr);  // no window yet
  void* extra = &width;
  EXPECT_EQ(CallSlot<HRESULT>(c, 6, &extra), S_OK);
  EXPECT_EQ(extra, nullptr);
  // Five bytes hold two GBK characters of two bytes each and the terminator, so the four-character
  // name is cut to its first two.
  char first[32], second[5];
  EXPECT_EQ(CallSlot<HRESULT>(c, 7, first, 32, second, 5), S_OK);
  EXPECT_EQ(std::string(first), Gbk("中国象棋"));
  EXPECT_EQ(std::string(second), Gbk("中国"));  // cut on a character boundary
  EXPECT_EQ(CallSlot<HRESULT>(c, 8), 1);
  CallSlot<void>(c, 9);
  EXPECT_EQ(CallSlot<HRESULT>(c, 10, 1, 2), E_NOTIMPL);
  // The creator is a static of the module: Destroy with the delete bit leaves it whole.
  CallSlot<void>(c, 11, 1u);
  // The table window has to exist first, because slot 3 takes its handle as the parent of the
  // view.
  ASSERT_TRUE(table_->Window().Create(width, height));
  HWND view = CallSlot<HWND>(c, 3, table_->TableHandle());
  EXPECT_TRUE(IsWindow(view));
  EXPECT_EQ(CallSlot<HRESULT>(c, 5, &client), S_OK);
  EXPECT_NE(client, nullptr);
}

TEST_F(PluginEntryTest, MakingTheWindowCallsTheHostInOrderAndASecondCallNothing) {
  // OpenTable makes the view, and the whole list of host calls is compared, so an added, dropped
  // or reordered call fails here.
  OpenTable();
  EXPECT_EQ(table_->Calls().Names("IGameHost::"),
            (std::vector<std::string>{"IGameHost::GetResourceInstance", "IGameHost::GetLinkObject",
                                      "IGameHost::SetTitle", "IGameHost::GetResourceInstance",
                                      "IGameHost::SetIcon", "IGameHost::GetRecordDir"}));
  EXPECT_EQ(table_->Host().Title(), Gbk("中国象棋"));
  EXPECT_NE(table_->Host().Icon(), nullptr);  // icon 128 of the resource module
  HWND view = table_->ViewHandle();
  EXPECT_EQ(GetParent(view), table_->TableHandle());
  const LONG_PTR style = GetWindowLongPtrA(view, GWL_STYLE);
  // The mask keeps just the three bits of interest; other style bits may be set without failing
  // the test.
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_BORDER), WS_CHILD | WS_VISIBLE | WS_BORDER);
  EXPECT_EQ(GetDlgCtrlID(view), 0);
  RECT r{};
  GetWindowRect(view, &r);
  EXPECT_EQ(r.right - r.left, 710);
  EXPECT_EQ(r.bottom - r.top, 716);
  EXPECT_NE(GetDlgItem(view, 1057), nullptr);  // template 102's board control

  // Counts calls on all the interfaces, not just IGameHost, so the second CreateGameWindow must
  // return the existing view without asking the host anything.
  const size_t calls = table_->Calls().Calls().size();
  EXPECT_EQ(table_->Creator()->CreateGameWindow(table_->TableHandle()), view);
  EXPECT_EQ(table_->Calls().Calls().size(), calls);
}

TEST_F(PluginEntryTest, AViewWhoseWindowDiedIsForgottenAndANewOneMade) {
  OpenTable();
  HWND first = table_->ViewHandle();
  // The window is destroyed behind the creator's back, without telling it. GetGameClient must then
  // answer S_OK with null rather than hand out the client of the dead view.
  DestroyWindow(first);
  IGameClient* client = reinterpret_cast<IGameClient*>(1);
  EXPECT_EQ(table_->Creator()->GetGameClient(&client), S_OK);
  EXPECT_EQ(client, nullptr);
  HWND second = table_->Creator()->CreateGameWindow(table_->TableHandle());
  EXPECT_TRUE(IsWindow(second));
  // One call for each view made: the second view fetches the link object again instead of reusing
  // the first one's.
  EXPECT_EQ(table_->Calls().Count("IGameHost::GetLinkObject"), 2u);
  table_->Creator()->GetGameClient(&client);
  ASSERT_NE(client, nullptr);
  int wait = 0;
  // A call through the new pointer shows that the client answers, beyond merely being non-null.
  EXPECT_EQ(client->GetWaitLimit(&wait), S_OK);
}

TEST_F(PluginEntryTest, WithoutAHostThereIsNoWindow) {
  table_ = std::make_unique<TolvicTable>(&server_);
  std::string error;
  ASSERT_TRUE(table_->Load(options_, error)) << error;
  // The host is taken away after loading, so the failures below come from the missing host and not
  // from a failed load.
  table_->Creator()->SetHost(nullptr);
  ASSERT_TRUE(table_->Window().Create(710, 716));
  EXPECT_EQ(table_->Creator()->CreateGameWindow(table_->TableHandle()), nullptr);
  EXPECT_EQ(table_->Creator()->ConnectTraceSink(), E_INVALIDARG);
}

TEST_F(PluginEntryTest, WindowSizeFollowsTheScreenWidthBeforeAnyView) {
  // 700 and 701 sit on either side of the switch: up to 700 the small size is given, above it the
  // large one. The last case goes back from 1280 to 640, which shows that the size is worked out
  // anew on each call.
  struct Case {
    int screen, width, height;
  } cases[] = {{700, 600, 540}, {701, 710, 716}, {1280, 710, 716}, {640, 600, 540}};
  table_ = std::make_unique<TolvicTable>(&server_);
  std::string error;
  ASSERT_TRUE(table_->Load(options_, error)) << error;
  for (const Case& c : cases) {
    // The height stays at 1024 throughout, so only the width can account for the different sizes.
    platform::win::SetScreenSize(c.screen, 1024);
    int width = 0, height = 0;
    EXPECT_EQ(CallSlot<HRESULT>(table_->Creator(), 4, &width, &height), S_OK);
    EXPECT_EQ(width, c.width) << c.screen;
    EXPECT_EQ(height, c.height) << c.screen;
  }
}

// Follows one sink through connecting, a failed attempt to replace it and a real replacement. The
// counters in each SimTraceSink show which of them was touched.
TEST_F(PluginEntryTest, TheTraceSinkIsKeptAgainstNullAndReleasedOnceOnReattach) {
  table_ = std::make_unique<TolvicTable>(&server_);
  std::string error;
  ASSERT_TRUE(table_->Load(options_, error)) << error;
  IGameCreator* c = table_->Creator();
  SimTraceSink& first = table_->TraceSink();
  EXPECT_EQ(c->ConnectTraceSink(), 1);
  EXPECT_EQ(first.Connects(), 1);

  table_->Host().SetTraceSink(nullptr);
  // The host answers E_FAIL when it has no sink; the creator reports that as E_INVALIDARG.
  EXPECT_EQ(c->ConnectTraceSink(), E_INVALIDARG);
  EXPECT_EQ(first.Releases(), 0);  // the old sink is kept

  // This sink answers 9 to Connect, yet the creator still returns 1, so the sink's own answer is
  // not passed on.
  SimTraceSink second(&table_->Calls(), 9);
  table_->Host().SetTraceSink(&second);
  EXPECT_EQ(c->ConnectTraceSink(), 1);
  EXPECT_EQ(first.Releases(), 1);
  EXPECT_EQ(second.Connects(), 1);
  EXPECT_EQ(second.Releases(), 0);
}

TEST_F(PluginEntryTest, EveryGameClientSlotByItsIndex) {
  OpenTable();
  SeatPlayers();
  IGameClient* g = table_->Client();
  // Points at itself just to be non-null, so that a slot which leaves it alone cannot look as if
  // it had cleared it.
  void* out = &out;
  EXPECT_EQ(CallSlot<HRESULT>(g, 0, &IID_IGameClient, static_cast<void**>(nullptr)), E_FAIL);
  EXPECT_EQ(CallSlot<HRESULT>(g, 0, &IID_IUnknown, &out), S_OK);
  EXPECT_EQ(out, g);
  // Slot 1 adds a reference and slot 2 drops it again, each answering with the new count, so the
  // pair leaves the count as it was.
  const ULONG count = CallSlot<ULONG>(g, 1);
  EXPECT_EQ(CallSlot<ULONG>(g, 2), count - 1);
  const IID unknownId = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(CallSlot<HRESULT>(g, 0, &unknownId, &out), E_NOINTERFACE);
  // A refused interface id must also clear the out pointer, which still held the client from the
  // query above.
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(CallSlot<HRESULT>(g, 0, &IID_GameViewObject, &out), S_OK);
  EXPECT_NE(out, nullptr);

  // One array serves slots 3, 4 and 8, each checked at a different index.
  int values[3] = {0, 0, 0};
  EXPECT_EQ(CallSlot<HRESULT>(g, 3, static_cast<int*>(nullptr)), E_INVALIDARG);
  EXPECT_EQ(CallSlot<HRESULT>(g, 3, values), S_OK);
  EXPECT_EQ(values[0], 180000);
  EXPECT_EQ(CallSlot<HRESULT>(g, 4, values), S_OK);
  EXPECT_EQ(values[2], 2);
  char name[32];
  EXPECT_EQ(CallSlot<HRESULT>(g, 5, name, 32), S_OK);
  EXPECT_EQ(std::string(name), "Dravo");
  // A size of 3 leaves room for two characters and the terminator.
  EXPECT_EQ(CallSlot<HRESULT>(g, 5, name, 3), S_OK);
  EXPECT_EQ(std::string(name), "Dr");
  EXPECT_EQ(CallSlot<HRESULT>(g, 5, static_cast<char*>(nullptr), 32), E_INVALIDARG);
  EXPECT_EQ(CallSlot<HRESULT>(g, 6), E_FAIL);
  EXPECT_EQ(CallSlot<HRESULT>(g, 7), E_FAIL);
  // Cleared so that the 2 expected below can only come from slot 8, and not from slot 4, which was
  // given the same array.
  values[1] = 0;
  EXPECT_EQ(CallSlot<HRESULT>(g, 8, values), S_OK);
  EXPECT_EQ(values[1], 2);
  EXPECT_EQ(CallSlot<HRESULT>(g, 9, static_cast<IGameSite*>(nullptr)), E_INVALIDARG);
  // Compared with the count before the call, since the site may already be referenced from opening
  // the table.
  const int references = table_->Site().References();
  EXPECT_EQ(CallSlot<HRESULT>(g, 9, static_cast<IGameSite*>(&table_->Site())), S_OK);
  EXPECT_EQ(table_->Site().References(), references + 1);
  const size_t selves = Count("IGameSite::GetSelf");
  EXPECT_EQ(CallSlot<HRESULT>(g, 10), S_OK);
  EXPECT_EQ(Count("IGameSite::GetSelf"), selves + 1);
  EXPECT_EQ(CallSlot<HRESULT>(g, 11), S_OK);
  EXPECT_EQ(CallSlot<HRESULT>(g, 12), S_OK);
  const std::vector<uint8_t> result = WriteGameResult(GameResult{});
  // The same bytes are sent twice with a different stated length: 40 is accepted and 39 refused,
  // so the length decides. The state below is tested likewise with 58 and 57.
  EXPECT_EQ(CallSlot<HRESULT>(g, 13, static_cast<const void*>(result.data()), 40), S_OK);
  EXPECT_EQ(CallSlot<HRESULT>(g, 13, static_cast<const void*>(result.data()), 39), E_FAIL);
  const std::vector<uint8_t> state = WriteComebackState(ComebackState{});
  EXPECT_EQ(CallSlot<HRESULT>(g, 14, static_cast<const void*>(state.data()), 58), S_OK);
  EXPECT_EQ(CallSlot<HRESULT>(g, 14, static_cast<const void*>(state.data()), 57), E_FAIL);
  EXPECT_EQ(CallSlot<HRESULT>(g, 15, 1), S_OK);
  EXPECT_EQ(CallSlot<HRESULT>(g, 16, 1, 4, static_cast<IPlayer*>(table_->Player(1))), S_OK);
  EXPECT_EQ(CallSlot<HRESULT>(g, 17, 99, static_cast<const void*>(nullptr), 0), S_OK);
  EXPECT_EQ(CallSlot<HRESULT>(g, 18), S_OK);
  EXPECT_EQ(CallSlot<HRESULT>(g, 19), E_NOTIMPL);
  EXPECT_EQ(CallSlot<HRESULT>(g, 20), S_OK);
  // Has to be in place before slot 21 is called, because a modal dialog does not return until
  // something closes it.
  platform::testing::ModalScript settings;
  settings.ClickButton(170, IDCANCEL);  // the settings dialog, closed without a change
  EXPECT_EQ(CallSlot<HRESULT>(g, 21), S_OK);
  EXPECT_EQ(settings.Shown(), std::vector<UINT>{170});
}

TEST_F(PluginEntryTest, EveryGameEventsSlotByItsIndexSharesTheClientsCount) {
  OpenTable();
  IGameEvents* e = table_->Events();
  IGameClient* g = table_->Client();
  void* out = nullptr;
  EXPECT_EQ(CallSlot<HRESULT>(e, 0, &IID_IGameClient, &out), S_OK);
  EXPECT_EQ(out, g);
  EXPECT_EQ(CallSlot<HRESULT>(g, 0, &IID_IGameEvents, &out), S_OK);
  EXPECT_EQ(out, e);
  // If this gives n, the client's slot 1 gives n + 1 and the events' release gives n again, which
  // holds only when both interfaces share one counter.
  const ULONG count = CallSlot<ULONG>(e, 1);
  EXPECT_EQ(CallSlot<ULONG>(g, 1), count + 1);
  EXPECT_EQ(CallSlot<ULONG>(e, 2), count);
  IPlayer* player = table_->Player(0);
  // The countdown's start and the pause answer "not implemented" while they act.
  const HRESULT expected[] = {E_NOTIMPL, S_OK, E_NOTIMPL, S_OK};
  for (int slot = 3; slot <= 6; ++slot) {
    // Slot 3 is matched with expected[0] and slot 6 with expected[3].
    EXPECT_EQ(CallSlot<HRESULT>(e, slot, 0, player), expected[slot - 3]) << slot;
  }
}

}  // namespace
}  // namespace tolvic::sim::testing
