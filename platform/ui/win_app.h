// CWinApp: the application object of a program or a plug-in module. It holds the application
// name and the instance handle and answers AfxGetApp; a plug-in's object (built with the
// module, destroyed with it) exists so that code written against the class library finds
// its application there. With several application objects alive (a host's and a plug-in's),
// AfxGetApp answers the one built last.
#pragma once

#include "platform/ui/message_map.h"
#include "platform/ui/ui_types.h"

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)

 public:
  explicit CWinApp(LPCSTR appName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }

  LPCSTR m_pszAppName;  // null when built without a name
  HINSTANCE m_hInstance;
};

CWinApp* AfxGetApp();
