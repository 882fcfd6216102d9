// The Tolvic host's objects as the dravo-tolvic plug-in sees them: IGameHost (one per module,
// given to the creator's SetHost), IGameSite (given to IGameClient::SetSite), IPlayerTable,
// IPlayer and the trace sink ITraceSink. Both sides call them by slot, so the declaration
// order below is the table order; a slot the plug-in never calls is a placeholder. No
// interface has a virtual destructor (it would take slots); objects are released through
// their own operations or not at all.
#pragma once

#include "hosts/tolvic/seam/link_sender.h"
#include "platform/win/com_types.h"
#include "platform/win/user_types.h"

class ITraceSink;
class IPlayerTable;
class IPlayer;

class IGameHost {
 public:
  virtual HRESULT Attention() = 0;                                 // 0: draw the user's attention
  virtual HRESULT HostSlot1() { return E_NOTIMPL; }                // 1
  virtual HRESULT HostSlot2() { return E_NOTIMPL; }                // 2
  virtual HINSTANCE GetResourceInstance() = 0;                     // 3: dialogs, bitmaps, the icon
  virtual HRESULT HostSlot4() { return E_NOTIMPL; }                // 4
  virtual const char* GetRecordDir() = 0;                          // 5: folder of saved records
  virtual HRESULT HostSlot6() { return E_NOTIMPL; }                // 6
  virtual HRESULT HostSlot7() { return E_NOTIMPL; }                // 7
  virtual HRESULT GetTraceSink(ITraceSink** out) = 0;              // 8
  virtual HRESULT GetLinkObject(CGameLinkSender** out) = 0;        // 9: host-owned link sender
  virtual HRESULT HostSlot10() { return E_NOTIMPL; }               // 10
  virtual HRESULT PlaySound(const char* waveName, int flags) = 0;  // 11: every sound
  virtual HRESULT HostSlot12() { return E_NOTIMPL; }               // 12
  virtual HRESULT HostSlot13() { return E_NOTIMPL; }               // 13
  virtual HRESULT HostSlot14() { return E_NOTIMPL; }               // 14
  virtual HRESULT SetIcon(HICON icon) = 0;                         // 15: the table window's icon
  virtual HRESULT SetTitle(const char* title) = 0;                 // 16: the table window's title

 protected:
  ~IGameHost() = default;
};

class IGameSite {
 public:
  virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;  // 0
  virtual ULONG AddRef() = 0;                                  // 1: once, when the view keeps it
  virtual ULONG Release() = 0;                                 // 2
  // 3: the plain command channel (every SiteCmd).
  virtual HRESULT SendCmd(int command, const void* data, int length) = 0;
  virtual HRESULT SiteSlot4() { return E_NOTIMPL; }        // 4
  virtual HRESULT SiteSlot5() { return E_NOTIMPL; }        // 5
  virtual HRESULT GetPlayerTable(IPlayerTable** out) = 0;  // 6: borrowed, valid for the site's life
  virtual HRESULT GetSelf(IPlayer** out) = 0;              // 7: the local user's player, borrowed

 protected:
  ~IGameSite() = default;
};

class IPlayerTable {
 public:
  virtual HRESULT TableSlot0() { return E_NOTIMPL; }
  virtual HRESULT TableSlot1() { return E_NOTIMPL; }
  virtual HRESULT TableSlot2() { return E_NOTIMPL; }
  virtual HRESULT TableSlot3() { return E_NOTIMPL; }
  virtual HRESULT TableSlot4() { return E_NOTIMPL; }
  virtual HRESULT TableSlot5() { return E_NOTIMPL; }
  virtual HRESULT TableSlot6() { return E_NOTIMPL; }
  virtual HRESULT TableSlot7() { return E_NOTIMPL; }
  virtual HRESULT TableSlot8() { return E_NOTIMPL; }
  // 9: the player on a seat (0 or 1), borrowed; negative when there is none.
  virtual HRESULT GetPlayer(int seat, IPlayer** out) = 0;
  virtual int GetCount() = 0;  // 10: seats to scan

 protected:
  ~IPlayerTable() = default;
};

// IPlayer::GetState values.
enum PlayerState : int {
  kStateSeated = 3,
  kStateReady = 4,
  kStatePlaying = 5,
  kStateDisconnected = 6,
  kStateWatching = 7,
};
// IPlayer::GetRights bit of a referee.
constexpr int kRightReferee = 0x800;
// Bytes of a player name buffer, terminator included.
constexpr int kPlayerNameSize = 32;

class IPlayer {
 public:
  virtual HRESULT PlayerSlot0() { return E_NOTIMPL; }
  virtual HRESULT PlayerSlot1() { return E_NOTIMPL; }
  virtual HRESULT PlayerSlot2() { return E_NOTIMPL; }
  virtual HRESULT PlayerSlot3() { return E_NOTIMPL; }
  virtual HRESULT PlayerSlot4() { return E_NOTIMPL; }
  virtual HRESULT PlayerSlot5() { return E_NOTIMPL; }
  virtual HRESULT PlayerSlot6() { return E_NOTIMPL; }
  virtual HRESULT PlayerSlot7() { return E_NOTIMPL; }
  virtual HRESULT PlayerSlot8() { return E_NOTIMPL; }
  virtual HRESULT PlayerSlot9() { return E_NOTIMPL; }
  virtual HRESULT PlayerSlot10() { return E_NOTIMPL; }
  virtual int HasInfo() = 0;   // 11: name and face known
  virtual int IsPlayer() = 0;  // 12: a seated participant (0: a watcher)
  virtual HRESULT PlayerSlot13() { return E_NOTIMPL; }
  virtual int GetState(int) = 0;  // 14: PlayerState
  virtual HRESULT PlayerSlot15() { return E_NOTIMPL; }
  virtual HRESULT PlayerSlot16() { return E_NOTIMPL; }
  virtual HRESULT PlayerSlot17() { return E_NOTIMPL; }
  virtual int GetSeat(int) = 0;  // 18: 0 or 1 (a watcher: the seat it views)
  // 19: the name (GBK) into `buffer` of `size` bytes, terminated, never cutting a double-byte
  // character (the client passes kPlayerNameSize).
  virtual HRESULT GetName(char* buffer, int size) = 0;
  virtual int GetFace(int) = 0;    // 20: face picture index, -1 for none
  virtual int GetRights(int) = 0;  // 21: rights bits (kRightReferee)

 protected:
  ~IPlayer() = default;
};

class ITraceSink {
 public:
  virtual int Connect() = 0;                         // 0: once, when the client attaches it
  virtual HRESULT SinkSlot1() { return E_NOTIMPL; }  // 1
  virtual ULONG Release() = 0;                       // 2: when the client lets it go

 protected:
  ~ITraceSink() = default;
};
