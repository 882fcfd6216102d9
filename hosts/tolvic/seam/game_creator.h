// The plug-in's entry: `GetGameCreator` (the only export of libdravo-tolvic.so) hands out the
// module's one static creator, whose twelve operations the host calls by slot. Slot 11 is the
// creator's destructor as the host sees it: a plain operation with flags (bit 0: delete).
#pragma once

#include "hosts/tolvic/seam/game_client.h"
#include "hosts/tolvic/seam/host_objects.h"

class IGameCreator {
 public:
  virtual void SetHost(IGameHost* host) = 0;                   // 0
  virtual int GetKind() = 0;                                   // 1
  virtual int GetFlags() = 0;                                  // 2
  virtual HWND CreateGameWindow(HWND parent) = 0;              // 3
  virtual HRESULT GetWindowSize(int* width, int* height) = 0;  // 4
  virtual HRESULT GetGameClient(IGameClient** out) = 0;        // 5: no reference added
  virtual HRESULT GetExtra(void** out) = 0;                    // 6
  // 7: the title into both buffers, each of its size (terminator included).
  virtual HRESULT GetTitles(char* first, int firstSize, char* second, int secondSize) = 0;
  virtual HRESULT ConnectTraceSink() = 0;           // 8
  virtual void CreatorSlot9() = 0;                  // 9
  virtual HRESULT CreatorSlot10(int a, int b) = 0;  // 10
  virtual void Destroy(unsigned flags) = 0;         // 11

 protected:
  ~IGameCreator() = default;
};

// The exported entry (C linkage): stores the creator in *out and returns 1.
using GetGameCreatorFn = int (*)(IGameCreator** out);
inline constexpr const char kGetGameCreatorName[] = "GetGameCreator";
