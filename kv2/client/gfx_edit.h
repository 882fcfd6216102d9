// The one-line chat input inside the engine window. It takes keyboard and input-method input
// by subclassing the engine window once (the previous window procedure is kept in a window
// property, so every edit shares the one subclass); the focused edit eats the characters,
// keys go on to the engine. Text is UTF-16, at most 1023 units; GetText gives it as GBK.
#pragma once

#include <memory>
#include <string>

#include "engines/hge/hge.h"
#include "engines/hge/hge_rect.h"
#include "engines/hge/hge_sprite.h"
#include "kv2/client/glyph_font.h"
#include "platform/win/user_types.h"

class GfxEdit {
 public:
  static constexpr int kMaxUnits = 1023;
  static constexpr const char* kOldProcProperty =
      "GfxEdit_OldHgeWndProc{7500C348-317D-4ab1-A260-ABB468646F41}";

  // Null without the engine, without its window or without a usable font. `face` is GBK.
  static std::unique_ptr<GfxEdit> Create(float width, DWORD textColor, const char* face, int size,
                                         bool bold, bool italic, bool antialias);
  ~GfxEdit();
  GfxEdit(const GfxEdit&) = delete;
  GfxEdit& operator=(const GfxEdit&) = delete;

  // A white frame one pixel outside the box, the text clipped to it (scrolled so the caret
  // stays in view) and, while focused, the caret.
  void Render(float x, float y);
  void SetFocus();
  bool IsFocused() const;
  // Takes the focus when the left button is held inside the box drawn last; a click
  // elsewhere keeps the focus where it is.
  void FocusOnClick();
  void ClearText();
  // The text as GBK; valid until the next call.
  const char* GetText();
  void InsertText(const char* gbk);
  void InsertChar(WCHAR unit);
  void OnKeyDown(int virtualKey);
  void OnChar(int code);

  const std::u16string& Text() const { return m_Text; }
  int Caret() const { return m_Caret; }
  float Width() const { return m_Width; }
  float Height() const { return m_Height; }

 private:
  GfxEdit() = default;
  bool Init(float width, DWORD textColor, const char* face, int size, bool bold, bool italic,
            bool antialias);

  std::u16string m_Text;
  std::string m_Gbk;
  float m_Width = 1, m_Height = 12;
  int m_Caret = 0;
  int m_PendingLead = 0;  // a GBK lead byte that came alone, waiting for its trail byte
  hgeRect m_HitRect;
  HGE* hge = nullptr;
  hgeSprite* m_CaretSprite = nullptr;
  GlyphFont* m_Font = nullptr;
};

// The engine window's procedure while edits exist (installed by the first edit).
LRESULT CALLBACK GfxEditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
